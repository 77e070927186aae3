#pragma once

namespace Quorvanel::Zolto {

// The screens and popups the app builds by code, registered once before the start-up runs. The window
// and the app's tests register the same set, so a test sees what a player sees.
class AppTemplates {
public:
    static void RegisterAll();
};

} // namespace Quorvanel::Zolto
