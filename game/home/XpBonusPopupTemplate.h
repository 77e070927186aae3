#pragma once

namespace Quorvanel::Zolto {

// The code-built template "XpBonusPopup": a dimmed backdrop, the panel with its title, the glowing
// die, the description and the four buttons.
class XpBonusPopupTemplate {
public:
    static void Register();
};

} // namespace Quorvanel::Zolto
