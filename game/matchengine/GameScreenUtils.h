#pragma once

#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "game/rules/DiceCombinationType.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Common {
class PlayerProgressionIndicator;
}

namespace Quorvanel::Zolto {

class PlayerController;
class TopBar;

// Lookups of the current match's views under the UI root (searched on every call, nothing cached)
// and the shared match animations.
class GameScreenUtils {
public:
    // The first XP progression indicator under the UI root, inactive ones included; none without.
    static Common::PlayerProgressionIndicator* GetProgressIndicator();
    // The first active top bar under the UI root; throws Engine::InvalidOperationException without.
    static TopBar& GetTopBar();
    static TopBar* FindTopBar();
    // The completion source of the last box-score flight, when one was ever made.
    static bool TryGetAnimationTaskCompletionSource(Engine::TaskCompletionSource<bool>& source);

    // The animation of a filled box; the completion callback ends the side's visual turn. It runs
    // on a later frame, never inside the save, and not at all once the side is destroyed.
    static Engine::Task<void> CreateCombinaisonSavedAnimation(PlayerController& side, int addedPoints,
                                                              DiceCombinationType box,
                                                              std::function<void()> onComplete);
    // The end-of-match XP animation of the local side. The caller has already added the match's XP, so
    // the bar starts at the current XP minus the total. `wonCombinationsTypes` lists the boxes that earn
    // a star (empty without opponent). Completes when the animation has ended.
    static Engine::Task<void> PlayXPAnimation(PlayerController& player, int gameXp, int xpBonus,
                                              int perfectBonus, std::string xpMultiplier, bool allowSkip,
                                              std::vector<DiceCombinationType> wonCombinationsTypes);
    // The XP bar's fill through the levels between both XP values, with its looping sound; the
    // callback (may be empty) runs at the fill's end.
    static void PlayProgressBarAnimation(Common::PlayerProgressionIndicator& indicator, int fromXp, int toXp,
                                         float animationDuration, float delay,
                                         std::function<void()> callBack);
    // Seconds of a die's flight into a box, and the extra wait of the opponent's flight.
    static constexpr float DIE_FLIGHT_SECONDS = 0.6f;
    static constexpr float DIE_FLIGHT_STAGGER = 0.05f;
    static constexpr float OPPONENT_FLIGHT_DELAY = 1.5f;

    static void ResetForTests();

private:
    static inline std::optional<Engine::TaskCompletionSource<bool>>
        combinationScoreAnimationTaskCompletionSource_;
};

} // namespace Quorvanel::Zolto
