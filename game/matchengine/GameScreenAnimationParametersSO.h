#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/serialization/Vector3Converter.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace Quorvanel::Zolto {

// The timings of the end-of-match XP animations and the star punch of the XP bar: the settings asset
// "GameScreenAnimationParametersSO", one instance. Times are seconds; the template fields name the
// registered templates the animations instantiate. Every field comes from the asset.
class GameScreenAnimationParametersSO {
public:
    static constexpr const char* RESOURCE_PATH = "GameScreenAnimationParametersSO";

    float DelayBeforeShowingStars = 0;
    float CollectStarMovementDuration = 0;
    float CollectBonusStarMovementDuration = 0;
    std::string XpMultiplierEndRewardAnimation;
    float DelayBetweenStarsAnimations = 0;
    float DelayBetweenStarAppearing = 0;
    float DelayBetweenStarMovement = 0;
    glm::vec3 BarIconPunchScaleForce{0.0f};
    float BarIconPunchScaleDuration = 0;
    float DelayBeforeHideBar = 0;
    std::string SparkleParticles;
    std::string skipButton;
    std::string PerfectAnimation;
    float DelayBetweenStarsAndPerfectAnimations = 0;
    float DelayAfterPerfectAnimations = 0;

    // Loaded on first read and kept for the process; a missing asset throws the resource loader's
    // missing-asset exception (which tells how to create it) and keeps nothing.
    static const GameScreenAnimationParametersSO& Instance();
    static void ResetForTests();

    QUORVANEL_SERIALIZE_FIELDS(GameScreenAnimationParametersSO, DelayBeforeShowingStars,
                               CollectStarMovementDuration, CollectBonusStarMovementDuration,
                               XpMultiplierEndRewardAnimation, DelayBetweenStarsAnimations,
                               DelayBetweenStarAppearing, DelayBetweenStarMovement, BarIconPunchScaleForce,
                               BarIconPunchScaleDuration, DelayBeforeHideBar, SparkleParticles, skipButton,
                               PerfectAnimation, DelayBetweenStarsAndPerfectAnimations,
                               DelayAfterPerfectAnimations)
};

} // namespace Quorvanel::Zolto
