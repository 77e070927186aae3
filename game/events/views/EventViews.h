#pragma once

namespace Quorvanel::Zolto {

// Installs the event screens: their templates, the loading screen's event banner, and the real
// progression, onboarding and ended popups behind EventPopups.
struct EventViews {
    static void RegisterAll();
};

} // namespace Quorvanel::Zolto
