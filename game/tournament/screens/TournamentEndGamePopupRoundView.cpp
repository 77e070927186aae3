/*
 * Looks up a rating star's particle system by index, clearing the out pointer first so that a
 * false return leaves null and not a stale value.
 */
#include "game/tournament/screens/TournamentEndGamePopupRoundView.h"

namespace Quorvanel::Zolto {

bool TournamentEndGamePopupRoundView::TryGetScoreRatingParticleSystemAt(
    int index, Engine::UIParticleSystem*& particleSystem) const {
    particleSystem = nullptr;
    if (index < 0 || index >= static_cast<int>(scoreRatingParticleSystems.size()))
        return false;
    particleSystem = scoreRatingParticleSystems[static_cast<std::size_t>(index)].Get();
    return particleSystem != nullptr;
}

} // namespace Quorvanel::Zolto
