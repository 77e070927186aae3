#pragma once

#include "framework/ui/FeatureManifest.h"

namespace Quorvanel::Zolto {

// Cloud save and sign-in: the conflict popup, the sign-in providers' popups and the missions list's
// sign-in row. The cloud's work starts with the game server client's load step.
class CloudManifest {
public:
    static Common::FeatureManifest Build();
};

} // namespace Quorvanel::Zolto
