/*
 * Connects a UI button to a rewarded ad. A press records the interaction, disables the button and
 * waits for the result from AdsManager, then raises the fully watched event on success or the
 * other one on cancellation. A failed load or a blocking rule raises neither. The second component
 * opens the mediation debugger from its own button.
 */
#include "framework/ads/WatchAdsButton.h"

#include "engine/core/Console.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/AppLovinSystem.h"
#include "framework/analytics/AnalyticsManager.h"

namespace Quorvanel::Common {

Engine::Button* WatchAdsButton::GetButton() {
    if (!button_)
        button_ = GetComponent<Engine::Button>();
    return button_;
}

void WatchAdsButton::Start() {
    if (auto* button = GetButton())
        clickSubscription_ = button->OnClick().Subscribe([this] { OnClick().Forget(); });
}

void WatchAdsButton::OnDestroy() {
    adFullyWatched_.Clear();
    adNotFullyWatched_.Clear();
}

Engine::Task<void> WatchAdsButton::OnClick() {
    // The component may be destroyed while the ad runs, so the code after the wait goes through
    // this weak reference and leaves if it is empty.
    Engine::WeakRef<WatchAdsButton> self(this);
    if (!placement)
        Engine::Console::LogError("No placement set");
    const std::string placementName = placement.value_or("");
    AnalyticsManager::TrackUIInteraction(placementName, std::string("watch_rewarded_ad_button"));
    GetButton()->SetEnabled(false); // no further presses while the ad request runs
    auto result = co_await AdsManager::TryShowRewardedAd(placementName);
    auto* button = self.Get();
    if (!button)
        co_return;
    // Enabled again before the events are raised, so a listener that disables the button has the
    // last word.
    button->GetButton()->SetEnabled(true);
    if (result == AdShowRequestResult::Success) {
        button->adFullyWatched_.Invoke(button);
    } else if (result == AdShowRequestResult::CancelledByUser) {
        button->adNotFullyWatched_.Invoke(button);
    }
}

void AppLovinDebuggerButtonHandler::Start() {
    button_ = GetComponent<Engine::Button>();
    if (button_)
        clickSubscription_ = button_->OnClick().Subscribe([] { AppLovinSystem::Instance().ShowDebugger(); });
}

} // namespace Quorvanel::Common
