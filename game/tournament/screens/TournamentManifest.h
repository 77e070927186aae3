#pragma once

#include "framework/ui/FeatureManifest.h"

namespace Quorvanel::Zolto {

// The tournament: its load step (the tournament, then the monthly trophies), its unlock popup, screens,
// home page and home entry points, and the end-of-match neighbours of its games.
class TournamentManifest {
public:
    static Common::FeatureManifest Build();
};

} // namespace Quorvanel::Zolto
