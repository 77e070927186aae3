/*
 * Trades a watched rewarded ad for a fixed reward. A click starts a coroutine that locks the
 * button, awaits the ad, unlocks the button and, on success, claims and displays the reward. After
 * the ad it works from locals, constants and a weak reference, not from the component's fields, so
 * it does not need the component to be alive still.
 */
#include "game/home/GiveConsumableWithAdButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/ads/AdsManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/tools/Log.h"

#include <exception>
#include <vector>

namespace Quorvanel::Zolto {

void GiveConsumableWithAdButton::Start() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        clickSubscription_ = button->OnClick().Subscribe([this] { WatchAdForExtraRoll().Forget(); });
}

Engine::Task<void> GiveConsumableWithAdButton::WatchAdForExtraRoll() {
    // the placement is read before the await: the button may be gone when the ad ends
    const std::string placement = adPlacement;
    // one ad at a time: the button waits for the ad's answer
    Engine::WeakRef<Engine::Button> button(Owner().GetComponent<Engine::Button>());
    if (auto* live = button.Get())
        live->SetInteractable(false);
    // Starts as a failure, so an ad call that throws ends like a refused ad: the button is
    // unlocked and nothing is granted.
    Common::AdShowRequestResult result = Common::AdShowRequestResult::FailedToLoad;
    try {
        result = co_await Common::AdsManager::TryShowRewardedAd(placement);
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    // Unlocking comes before the result is judged, so a failed ad frees the button too.
    if (auto* live = button.Get())
        live->SetInteractable(true);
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
