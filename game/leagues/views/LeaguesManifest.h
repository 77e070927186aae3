#pragma once

#include "framework/ui/FeatureManifest.h"

namespace Quorvanel::Zolto {

// The leagues: the leaderboards and the double-crowns periods, the league screens and home page, and the
// league views of the end-of-match popup.
class LeaguesManifest {
public:
    static Common::FeatureManifest Build();
};

} // namespace Quorvanel::Zolto
