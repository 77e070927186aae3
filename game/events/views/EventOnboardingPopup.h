#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Color.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "game/events/EventPopups.h"
#include "game/events/EventsManager.h"
#include "game/events/views/LoadingStateDisplay.h"
#include "game/presentation/UiTheme.h"

#include <vector>

namespace Engine {
class Button;
class Image;
class SceneObject;
class ShineEffect;
class Text;
} // namespace Engine

namespace Quorvanel::Zolto {

// Invites the player into the running event: the time left, the entry fee with a join button coloured by
// whether the coins cover it, and the first collection rewards of its stages. Joining leads into the
// progression popup; a player short of coins is sent to the coins of the shop.
class EventOnboardingPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"EventOnboardingPopup"};
    static constexpr const char* JOINING_TEXT = "Joining the event...";
    static void RegisterTemplate();

    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Engine::Text> eventTimer;
    Engine::WeakRef<Engine::Button> joinButton;
    Engine::WeakRef<Engine::ShineEffect> joinButtonShine;
    Engine::WeakRef<Engine::Image> joinButtonBackground;
    Engine::WeakRef<Engine::Text> entryFeeAmountText;
    Engine::Color joinButtonBackgroundIfAvailable = UiTheme::Success();
    Engine::Color joinButtonBackgroundIfNotAvailable = UiTheme::Muted();
    Engine::Color entryFeeTextColorIfAvailable = Engine::Color::White();
    Engine::Color entryFeeTextColorIfNotAvailable = {1.0f, 0.45f, 0.45f, 1};
    Engine::WeakRef<Engine::SceneObject> rewardsParentTransform;
    int maxRewardsToShow = 2;
    Engine::AnimationClipPtr openingAfterLoading;
    LoadingStateDisplay loading;

    // Opens the popup; completes with how it ended (Close when the popup goes before an answer).
    [[nodiscard]] Engine::Task<EventOnboardingPopupResult> OpenAndWaitResult();
    void Initialize();
    void UpdateJoinButtonView();
    bool CanBeInitialized() const { return loading.CanBeInitialized(); }
    LoadingState State() const { return loading.State(); }
    int CollectionRewardsDisplayed() const { return nCollectionRewardsDisplayed_; }
    bool JoinButtonShowsAvailable() const { return joinAvailable_; }

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task<void> LoadingRoutine();
    void DrawLoaded();
    void Unsubscribe();
    void OnClose();
    Engine::Task<void> OnJoin();

    Engine::TaskCompletionSource<EventOnboardingPopupResult> completionSource_;
    std::vector<PlayerEventReward> playerEventRewards_;
    int nCollectionRewardsDisplayed_ = 0;
    bool joinAvailable_ = true;
    bool joining_ = false;
    bool inShop_ = false;
    Engine::Subscription closeClicked_;
    Engine::Subscription joinClicked_;
    Engine::Subscription amountUpdated_;
};

} // namespace Quorvanel::Zolto
