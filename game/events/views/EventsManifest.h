#pragma once

#include "framework/ui/FeatureManifest.h"

namespace Quorvanel::Zolto {

// The collective events: their load step, their popups and views, the testers' joined-event popup and the
// event button of the home's main page.
class EventsManifest {
public:
    static Common::FeatureManifest Build();
};

} // namespace Quorvanel::Zolto
