/*
 * Rewinds the XP indicator to its value before a reward, then animates it up to the current XP
 * while a looped sound plays. Both steps work backwards from the manager's XP, so the reward must
 * have been granted before the animation starts. Without an indicator the base behaviour is used.
 */
#include "game/rewards/PlayCollectPlayerProgressionIndicatorRewardAnimation.h"

#include "framework/progression/PlayerProgressionManager.h"
#include "framework/tools/Log.h"
#include "game/app/SoundsList.h"

#include <algorithm>
#include <string>

namespace Quorvanel::Zolto {

namespace {

constexpr float LOOP_FADE_IN_SECONDS = 0.05f;
constexpr float LOOP_FADE_OUT_SECONDS = 0.1f;

// A failed sound lookup is logged and turned into null, so the bar still fills, only silently.
const Common::Sound* XpBarLoop() {
    try {
        return SoundsList::Instance().SNDXPBarLoop();
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
        return nullptr;
    }
}

} // namespace

void PlayCollectPlayerProgressionIndicatorRewardAnimation::InitBeforeAnimation(int amount) {
    PlayCollectRewardAnimation::InitBeforeAnimation(amount);
    if (auto* indicator = rankIndicator.Get())
        indicator->UpdateViewAndProgressWithXP(
            std::max(0, Common::PlayerProgressionManager::Instance().Xp() - amount));
}

Engine::Task<void> PlayCollectPlayerProgressionIndicatorRewardAnimation::StartIncrementation(int amount) {
    Common::PlayerProgressionIndicator* indicator = rankIndicator.Get();
    if (indicator == nullptr)
        return PlayCollectRewardAnimation::StartIncrementation(amount);
    auto& progression = Common::PlayerProgressionManager::Instance();
    const int toXp = progression.Xp();
    const int fromXp = std::max(0, toXp - amount);
    // The difference in rank tells the indicator how many levels to pass through: from rank 3 to
    // rank 5 gives 2, and within one rank it gives 0.
    const int levelsCrossed = progression.GetPlayerProgressionForXp(toXp).Current.Rank -
                              progression.GetPlayerProgressionForXp(fromXp).Current.Rank;
    const Common::Sound* loop = XpBarLoop();
    const std::string loopId = loop != nullptr ? loop->Play({0, 0, 0}, LOOP_FADE_IN_SECONDS) : std::string();
    // The callback holds the sound and its play id by value, as it runs after this method has
    // returned. An empty id means there is nothing to stop.
    return indicator->PlayProgressAnimation(fromXp, toXp, incrementationDuration, levelsCrossed, 0.0f,
                                            nullptr, [loop, loopId] {
                                                if (loop != nullptr && !loopId.empty())
                                                    loop->Stop(loopId, LOOP_FADE_OUT_SECONDS);
                                            });
}

} // namespace Quorvanel::Zolto
