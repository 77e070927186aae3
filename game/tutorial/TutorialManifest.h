#pragma once

#include "framework/ui/FeatureManifest.h"

namespace Quorvanel::Zolto {

// The tutorial: its game screen and the gift offered at its end.
class TutorialManifest {
public:
    static Common::FeatureManifest Build();
};

} // namespace Quorvanel::Zolto
