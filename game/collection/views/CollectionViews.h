#pragma once

#include "engine/core/Task.h"

#include <string>

namespace Quorvanel::Zolto {

// Installs the collection's screens: the home's collection page, the popups' templates and the red-dot
// rule that the home's collection button asks for.
class CollectionViews {
public:
    static void RegisterAll();
    // The collection popup of one theme, as the reward popup opens it.
    static Engine::Task<void> OpenThemePopupAndWait(const std::string& themeName);
};

} // namespace Quorvanel::Zolto
