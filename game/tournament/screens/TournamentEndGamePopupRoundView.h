#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/UIParticleSystem.h"

#include <vector>

namespace Quorvanel::Zolto {

// A round's side of the tournament end-of-game popup (the qualification's or the matchup's): one
// particle system per rating star, which the popup binds to its star, so the star fills with sparks
// flying from the player's round score.
class TournamentEndGamePopupRoundView : public Engine::Component {
public:
    // One slot per rating star, in star order; a slot may be empty.
    std::vector<Engine::WeakRef<Engine::UIParticleSystem>> scoreRatingParticleSystems;

    // False when the index is outside the slots or the slot is empty.
    bool TryGetScoreRatingParticleSystemAt(int index, Engine::UIParticleSystem*& particleSystem) const;
};

} // namespace Quorvanel::Zolto
