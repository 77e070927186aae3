#pragma once

#include "framework/ui/FeatureManifest.h"

namespace Quorvanel::Zolto {

// The testers' menu: the debug popup and its panels.
class DebugManifest {
public:
    static Common::FeatureManifest Build();
};

} // namespace Quorvanel::Zolto
