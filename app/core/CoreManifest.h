#pragma once

#include "app/core/StartupSteps.h"
#include "framework/ui/FeatureManifest.h"

namespace Quorvanel::Zolto {

// The app's own manifest, first in the list: the framework's services, the game server client, the match
// screen with its flow and the interstitial before a match's first turn, and the links between features that
// do not know each other (the rewards' neighbours, the news' conditions, the pause popup's screen context,
// the store's restore).
class CoreManifest {
public:
    static Common::FeatureManifest Build(const StartupSteps::Options& options);
};

} // namespace Quorvanel::Zolto
