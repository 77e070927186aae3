#include "game/home/GiveConsumableWithAdButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ads/AdsManager.h"
#include "framework/rewards/RewardsManager.h"

#include <vector>

namespace Quorvanel::Zolto {

void GiveConsumableWithAdButton::Start() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        clickSubscription_ = button->OnClick().Subscribe([this] { WatchAdForExtraRoll().Forget(); });
}

Engine::Task<void> GiveConsumableWithAdButton::WatchAdForExtraRoll() {
    // the placement is read before the await: the button may be gone when the ad ends
    const std::string placement = adPlacement;
    const Common::AdShowRequestResult result = co_await Common::AdsManager::TryShowRewardedAd(placement);
    if (result != Common::AdShowRequestResult::Success)
        co_return;
    auto& rewards = Common::RewardsManager::Instance();
    const std::vector<std::string> rewardIDs{REWARD_ID};
    std::string adsContext = REWARDED_ADS_CONTEXT;
    std::string claimContext = CLAIM_CONTEXT;
    auto display = rewards.ClaimThenDisplay(rewards.ParseRewards(rewardIDs), std::move(adsContext),
                                            std::move(claimContext), false, nullptr, false);
    co_await display;
}

} // namespace Quorvanel::Zolto
