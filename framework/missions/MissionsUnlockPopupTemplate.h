#pragma once

namespace Quorvanel::Common {

// The template "MissionsUnlockPopup": the unlock popup announcing the missions, with its close button
// ("Later") only. Its shown flag is saved under the template's name, so it shows once.
class MissionsUnlockPopupTemplate {
public:
    // Registers the template's builder; registering again replaces it.
    static void Register();
};

} // namespace Quorvanel::Common
