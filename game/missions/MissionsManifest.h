#pragma once

#include "framework/ui/FeatureManifest.h"

namespace Quorvanel::Zolto {

// The missions: their load step over the table of the running mode, the missions list with its progress
// toasts, and the missions' unlock popup.
class MissionsManifest {
public:
    static constexpr const char* MISSIONS_CONFIG_FOR_EVENTS_KEY = "missionsConfigForEvents";
    static constexpr const char* MISSIONS_CONFIG_FOR_THEMES_KEY = "missionsConfigForThemes";

    static Common::FeatureManifest Build();
    // The table the missions read: the events' when collective events are enabled.
    static const char* MissionsConfigKey();
};

} // namespace Quorvanel::Zolto
