#pragma once

#include "engine/core/Task.h"
#include "game/matchflow/MatchStart.h"

namespace Quorvanel::Zolto {

// The XP multiplier offer before the first turn of a versus, league or solo match: the offer's answer
// becomes the match's XP bonus, and its display (or sparkles) flies into the top bar. Other matches
// play with "x1".
struct XpBonusOfferStep {
    static Engine::Task<void> Run(MatchStart& start);
};

} // namespace Quorvanel::Zolto
