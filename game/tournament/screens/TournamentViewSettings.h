#pragma once

#include "engine/ui/Sprite.h"
#include "game/tournament/screens/TournamentGameSlotView.h"

#include <string>

namespace Quorvanel::Zolto {

// What the bracket's player views share: the template of one game slot and the avatar of a free slot.
struct TournamentViewSettings {
    std::string MatchupGameSlotTemplate = TournamentGameSlotView::TEMPLATE_PATH;
    Engine::SpritePtr NodeNoPlayerAvatarSprite;
};

} // namespace Quorvanel::Zolto
