#pragma once

#include <glm/glm.hpp>

namespace Quorvanel::Zolto {

// The timings of the XP bonus end-of-match animations, in seconds.
struct XpBonusAnimationParameters {
    float CollectBonusStarMovementDuration = 0.6f;
    float DelayBetweenStarsAnimations = 0.2f;
    float DelayBetweenStarMovement = 0.07f;
    glm::vec3 BarIconPunchScaleForce{0.35f, 0.35f, 0.0f};
    float BarIconPunchScaleDuration = 0.25f;
    float DelayBeforeHideBar = 0.4f;
    float DelayAfterPerfectAnimations = 0.3f;
};

} // namespace Quorvanel::Zolto
