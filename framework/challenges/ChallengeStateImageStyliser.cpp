/*
 * Picks a sprite and color for a challenge state and writes them to an image.
 */
#include "framework/challenges/ChallengeStateImageStyliser.h"

#include "framework/tools/Log.h"

#include <fmt/format.h>

namespace Quorvanel::Common {

void ChallengeStateImageStyliser::ApplyStyle(ChallengeState challengeState, Engine::Image& target,
                                             bool isCurrent) const {
    const ColorizedSprite* style = nullptr;
    // The current challenge is tested first, so its own style wins over a listed style for None.
    if (challengeState == ChallengeState::None && isCurrent)
        style = &currentChallengeStyle;
    else
        for (const auto& [state, candidate] : challengesToColorizedSprites)
            if (state == challengeState)
                style = &candidate;
    // The loop does not stop at a match, so the last of several entries wins.
    if (!style) {
        Log::Exception(
            fmt::format("Style not found for challengeState {0}", static_cast<int>(challengeState)));
        return;
    }
    target.sprite = style->sprite;
    target.color = style->color;
}

} // namespace Quorvanel::Common
