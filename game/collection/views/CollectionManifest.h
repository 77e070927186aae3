#pragma once

#include "framework/ui/FeatureManifest.h"

namespace Quorvanel::Zolto {

// The collection: the bot users with their cosmetics, the collection items, and the collection's screens,
// home page and red dots.
class CollectionManifest {
public:
    static Common::FeatureManifest Build();
};

} // namespace Quorvanel::Zolto
