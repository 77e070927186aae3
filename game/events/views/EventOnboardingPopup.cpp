/*
 * Builds the event's invitation popup, loads its rewards and turns the player's choice into a
 * single result for the caller. Start wires the buttons and the timer, then Initialize launches
 * LoadingRoutine, whose success leads to DrawLoaded. The result travels through completionSource_:
 * OnClose sets it at once, OnJoin sets it only after the join and the progression popup are over,
 * and OnDestroy covers a popup that goes away unanswered. The coroutines outlive the popup, so
 * after a wait they reach it only through a weak reference.
 */
#include "game/events/views/EventOnboardingPopup.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Exceptions.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "framework/views/TimeSpanViewUpdater.h"
#include "game/app/Consumable.h"
#include "game/events/BaseEventButtonHandler.h"
#include "game/events/SimpleAvatarView.h"
#include "game/events/SimpleDiceSkinView.h"
#include "game/events/views/EventProgressionPopup.h"
#include "game/events/views/EventViewKit.h"
#include "game/events/views/EventViewTemplates.h"
#include "game/events/views/FailToJoinEventFeedback.h"
#include "game/store/ShopPopups.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

namespace {

using Kit = EventViewKit;
using Inventory = Common::ConsumablesManager<Consumable>;

} // namespace

void EventOnboardingPopup::RegisterTemplate() {
    // Only the builder is registered here; the objects are made when it is called with a parent.
    // The names and references set inside are what the methods below rely on.
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<EventOnboardingPopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        Engine::SceneObject* panel = Kit::PopupPanel(&popup->Owner(), {960, 1500});
        Engine::SceneObject* content = Kit::Box(panel, "Content", {0, 0}, {960, 1500});
        Kit::Dress(*Common::LocalizedText::Localize(Kit::Label(content, "Title", "A new event has begun!", 60,
                                                               Kit::Gold(), {0, 650}, {900, 90}, true),
                                                    "Events/OnboardingTitle"),
                   EventColorType::CommonProgression_TopColor);
        popup->eventTimer = Engine::WeakRef<Engine::Text>(
            Kit::Label(content, "Timer", "", 38, Kit::Soft(), {0, 570}, {900, 56}));
        Common::LocalizedText::Localize(Kit::Label(content, "Description",
                                                   "Join the players of the world: add points together, "
                                                   "complete the stages and win their rewards.",
                                                   38, Engine::Color::White(), {0, 420}, {860, 200}),
                                        "Events/OnboardingText");
        Common::LocalizedText::Localize(
            Kit::Label(content, "RewardsTitle", "Rewards to win", 42, Kit::Gold(), {0, 250}, {860, 60}, true),
            "Events/RewardsToWin");
        Engine::SceneObject* rewards = Kit::Box(content, "Rewards", {0, 40}, {860, 300});
        auto* row = rewards->AddComponent<Engine::HorizontalLayoutGroup>();
        row->spacing = 60;
        row->childAlignment = Engine::TextAnchor::MiddleCenter;
        popup->rewardsParentTransform = Engine::WeakRef<Engine::SceneObject>(rewards);
        Common::LocalizedText::Localize(
            Kit::Label(content, "FeeTitle", "Entry fee", 36, Kit::Soft(), {0, -200}, {600, 56}),
            "Events/EntryFee");
        Engine::Button* join = Kit::Button(content, "JoinButton", "", popup->joinButtonBackgroundIfAvailable,
                                           {0, -340}, {560, 160}, 54);
        popup->joinButton = Engine::WeakRef<Engine::Button>(join);
        popup->joinButtonBackground =
            Engine::WeakRef<Engine::Image>(join->Owner().GetComponent<Engine::Image>());
        // The button is created with an empty label, and that label becomes the fee text:
        // DrawLoaded writes the amount and UpdateJoinButtonView colours it.
        popup->entryFeeAmountText =
            Engine::WeakRef<Engine::Text>(join->Owner().GetComponentInChildren<Engine::Text>(true));
        popup->joinButtonShine =
            Engine::WeakRef<Engine::ShineEffect>(join->Owner().AddComponent<Engine::ShineEffect>());
        popup->closeButton = Engine::WeakRef<Engine::Button>(Common::LocalizedText::Localize(
            Kit::Button(panel, "CloseButton", "Close", Kit::Muted(), {0, -620}, {360, 110}, 44),
            "Common/Close"));
        EventViewTemplates::WireLoading(popup->loading, panel, content);
        return Common::UITemplates::Finish(popup);
    });
}

Engine::Task<EventOnboardingPopupResult> EventOnboardingPopup::OpenAndWaitResult() {
    // The opening task is not awaited, because the caller waits for the player's answer, which can
    // come well after the popup has closed.
    OpenAndWaitClose().Forget();
    return completionSource_.Task();
}

void EventOnboardingPopup::Start() {
    if (auto* button = closeButton.Get())
        closeClicked_ = button->OnClick().Subscribe([this] { OnClose(); });
    if (auto* button = joinButton.Get())
        joinClicked_ = button->OnClick().Subscribe([this] { OnJoin().Forget(); });
    // Coins can change while the popup is open, for instance after a visit to the shop, so the
    // button's look is worked out again at each change.
    amountUpdated_ = Inventory::ConsumableAmountUpdated().Subscribe(
        [this](Consumable, int, int) { UpdateJoinButtonView(); });
    if (auto* timer = eventTimer.Get()) {
        if (const auto end = EventsManager::CurrentEventEndTime()) {
            // The callback holds its own copy of the end time, since the optional ends with this
            // block, and reads the current time at each call. The immediate update fills the
            // label, which was created empty.
            Common::TimeSpanViewUpdater::SetupWithNiceFormat(
                BaseEventButtonHandler::TextViewOf(*timer),
                [end = *end] { return end - Common::DateTimeNowProvider::GetNow()().ToUniversalTime(); })
                ->UpdateTimeSpanView();
        } else {
            timer->Owner().SetActive(false);
            Common::Log::Warning("We didn't find the CurrentEventEndTime for the event " +
                                 EventsManager::CurrentEventId().value_or("") + ".");
        }
    }
    Initialize();
}

void EventOnboardingPopup::Initialize() {
    // Initialize is public and also called by Start; the loading display decides whether a call
    // may begin a load, which keeps a refused call from starting a second routine.
    if (!loading.AcceptInitialize())
        return;
    loading.drawLoaded = [this] { DrawLoaded(); };
    loading.SetState(LoadingState::Loading);
    LoadingRoutine().Forget();
}

Engine::Task<void> EventOnboardingPopup::LoadingRoutine() {
    Engine::WeakRef<EventOnboardingPopup> self(this);
    loading.SetState(LoadingState::Loading);
    // Stays empty when the request throws, which tells a failure apart from an event that simply
    // has no rewards: an empty list still counts as loaded.
    std::optional<std::vector<PlayerEventReward>> rewards;
    try {
        rewards = co_await EventsManager::GetCurrentEventRewards(false);
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
    }
    // The popup may have been destroyed during the request, so from here on members are reached
    // through this pointer and not through this.
    auto* popup = self.Get();
    if (!popup)
        co_return;
    if (!rewards) {
        popup->loading.SetState(LoadingState::LoadingFailed);
        co_return;
    }
    // The rewards are stored before the state changes, because DrawLoaded, the display's drawing
    // callback, reads them.
    popup->playerEventRewards_ = std::move(*rewards);
    popup->loading.SetState(LoadingState::Loaded);
    if (popup->openingAfterLoading) {
        auto* player = popup->Owner().GetOrAddComponent<Engine::ClipPlayer>();
        if (Engine::ClipStatePtr clip = player->Play(popup->openingAfterLoading)) {
            try {
                // A cancelled clip counts as finished, so the animator is still handed back to its
                // controller below. The popup is looked up again afterwards because it may have
                // gone during the clip.
                co_await clip->WaitEnd();
            } catch (const Engine::OperationCanceledException&) {
            }
        }
        if (auto* alive = self.Get())
            alive->Owner().GetOrAddComponent<Engine::ClipPlayer>()->ReturnToController();
    }
}

void EventOnboardingPopup::DrawLoaded() {
    const auto fee = EventsManager::CurrentEventEntryFee();
    if (auto* text = entryFeeAmountText.Get())
        text->SetText(fmt::format("{0} <sprite name=\"Icon_Coin_WithBlackOutline\">",
                                  fee ? std::to_string(*fee) : std::string()));
    UpdateJoinButtonView();
    nCollectionRewardsDisplayed_ = 0;
    auto* parent = rewardsParentTransform.Get();
    // Only dice skins and avatars are drawn and counted; an offer of another type is passed over
    // and uses no number. A dice skin, another type and an avatar thus give Reward0 and Reward1,
    // which reaches the default limit of two, and a further offer ends the loop with a warning.
    for (const auto& offer : playerEventRewards_) {
        if (nCollectionRewardsDisplayed_ >= maxRewardsToShow) {
            Common::Log::Warning(
                "We're trying to show to many rewards in this popup. Action: check the event " +
                EventsManager::CurrentEventId().value_or("") + " config.");
            break;
        }
        const std::string name = "Reward" + std::to_string(nCollectionRewardsDisplayed_);
        if (offer.Reward.type == "DICE_SKIN") {
            if (parent)
                Kit::DiceSkinView(parent, name, {0, 0}, 220)->UpdateDiceSkinMeshRenderer(offer.Reward.name);
            ++nCollectionRewardsDisplayed_;
        } else if (offer.Reward.type == "AVATAR") {
            if (parent)
                Kit::AvatarView(parent, name, {0, 0}, 220)->UpdateAvatarImage(offer.Reward.name);
            ++nCollectionRewardsDisplayed_;
        }
    }
}

void EventOnboardingPopup::UpdateJoinButtonView() {
    const auto fee = EventsManager::CurrentEventEntryFee();
    // An event without a fee is open to everyone, and an exact amount is enough: with a fee of
    // 100, 100 coins make the button available and 99 do not.
    joinAvailable_ = !fee || Inventory::GetAmount(Consumable::Coin) >= *fee;
    if (auto* text = entryFeeAmountText.Get())
        text->color = joinAvailable_ ? entryFeeTextColorIfAvailable : entryFeeTextColorIfNotAvailable;
    if (auto* background = joinButtonBackground.Get())
        background->color =
            joinAvailable_ ? joinButtonBackgroundIfAvailable : joinButtonBackgroundIfNotAvailable;
    if (auto* shine = joinButtonShine.Get()) {
        if (joinAvailable_)
            shine->Play();
        else
            shine->Stop();
    }
}

// Called from several endings of the popup, so it may run twice, as when OnClose is followed by
// OnDestroy.
void EventOnboardingPopup::Unsubscribe() {
    closeClicked_.Reset();
    joinClicked_.Reset();
    amountUpdated_.Reset();
}

void EventOnboardingPopup::OnClose() {
    Common::AnalyticsManager::TrackUIInteraction("EventOnBoardingPopup_CloseButton");
    Close();
    Unsubscribe();
    completionSource_.TrySetResult(EventOnboardingPopupResult::Close);
}

Engine::Task<void> EventOnboardingPopup::OnJoin() {
    Common::AnalyticsManager::TrackUIInteraction("EventOnBoardingPopup_JoinButton");
    const auto fee = EventsManager::CurrentEventEntryFee();
    // The fee and the coins are read afresh rather than taken from joinAvailable_, which only
    // drives the button's look.
    if (fee && Inventory::GetAmount(Consumable::Coin) < *fee) {
        // A second tap while the shop is being opened or shown is ignored. This branch keeps the
        // subscriptions and sets no result, so the player can come back and tap again.
        if (inShop_)
            co_return;
        inShop_ = true;
        Engine::WeakRef<EventOnboardingPopup> self(this);
        co_await Common::Slot<ShopPopups>::Get().OpenShopAt(ShopCategory::Coins);
        if (auto* popup = self.Get())
            popup->inShop_ = false;
        co_return;
    }
    // From here on the popup answers itself, even after it is gone.
    joining_ = true;
    // This copy belongs to the coroutine, so the answer can still be given once the popup and its
    // own member are gone.
    auto completion = completionSource_;
    // Dropping the clicks before the wait prevents a second join and keeps OnClose from answering
    // Close while the join is under way.
    Unsubscribe();
    loading.SetState(LoadingState::Loading);
    Common::LocalizedText::Bind(loading.loadingMessage.Get(), "Events/Joining", JOINING_TEXT);
    // The close button hangs on the panel, outside the content, and no longer has a click handler,
    // so it is hidden separately.
    if (auto* button = closeButton.Get())
        button->Owner().SetActive(false);
    Engine::WeakRef<EventOnboardingPopup> self(this);
    bool joined = false;
    try {
        joined = co_await EventsManager::JoinCurrentEvent();
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
    }
    // The popup leaves before the outcome is shown, so neither the failure feedback nor the
    // progression popup has it still open beneath.
    if (auto* popup = self.Get())
        popup->Close();
    if (!joined) {
        completion.TrySetResult(EventOnboardingPopupResult::FailToJoin);
        FailToJoinEventFeedback::Display();
        co_return;
    }
    // Also the answer when the progression popup cannot be opened or throws: the player has joined
    // by then, so the caller gets JoinAndClose and not a failure.
    EventProgressionPopupResult answer = EventProgressionPopupResult::Close;
    try {
        auto* progression =
            Common::UIManager::AddPopup<EventProgressionPopup>(EventProgressionPopup::TEMPLATE_PATH);
        answer = co_await progression->OpenAndWaitResult();
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
    }
    completion.TrySetResult(answer == EventProgressionPopupResult::Close
                                ? EventOnboardingPopupResult::JoinAndClose
                                : EventOnboardingPopupResult::JoinAndPlay);
}

void EventOnboardingPopup::OnDestroy() {
    Unsubscribe();
    // During a join, OnJoin closes the popup itself and gives the result later; answering here
    // would report Close to the caller before the outcome is known. After OnClose the result is
    // already set and this attempt changes nothing.
    if (!joining_)
        completionSource_.TrySetResult(EventOnboardingPopupResult::Close);
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
