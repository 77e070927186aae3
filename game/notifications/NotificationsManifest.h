#pragma once

#include "framework/ui/FeatureManifest.h"

namespace Quorvanel::Zolto {

// The local notifications: the manager's load step with the game's notification table.
class NotificationsManifest {
public:
    static Common::FeatureManifest Build();
};

} // namespace Quorvanel::Zolto
