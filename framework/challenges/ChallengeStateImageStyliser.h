#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "framework/challenges/ChallengeState.h"

#include <utility>
#include <vector>

namespace Quorvanel::Common {

struct ColorizedSprite {
    Engine::SpritePtr sprite;
    Engine::Color color = Engine::Color::White();
};

// The look of a challenge by its state; the current challenge not started yet has a style of its own.
class ChallengeStateImageStyliser {
public:
    std::vector<std::pair<ChallengeState, ColorizedSprite>> challengesToColorizedSprites;
    ColorizedSprite currentChallengeStyle;

    // A state without a style is logged and leaves the image as it is.
    void ApplyStyle(ChallengeState challengeState, Engine::Image& target, bool isCurrent) const;
};

} // namespace Quorvanel::Common
