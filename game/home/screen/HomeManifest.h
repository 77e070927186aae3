#pragma once

#include "framework/ui/FeatureManifest.h"

namespace Quorvanel::Zolto {

// The home screen: the XP multiplier and the info carousel's load steps, the home screen, the profile
// popup, the carousel on the main page, and the services of the home opening.
class HomeManifest {
public:
    static Common::FeatureManifest Build();
};

} // namespace Quorvanel::Zolto
