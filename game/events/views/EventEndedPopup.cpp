/*
 * Leads the player from the ended event's progress to its shop and then out. OpenAndWaitClose
 * fills the views and picks one of two starts: with nothing new to show the shop tab is open at
 * once, otherwise it stays locked until Collect has played the progress animation. The first visit
 * to the shop page reveals the Close button and locks the event tab. Closing may ask for
 * confirmation, then removes the leftover points that belong to this event. Collect and
 * CloseWithReset are coroutines that the popup may not outlive, so they reach it through a weak
 * reference after waiting.
 */
#include "game/events/views/EventEndedPopup.h"

#include "engine/anim/Animator.h"
#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/Consumable.h"
#include "game/events/BaseUpdatableWithEventDesign.h"
#include "game/events/views/EventEndedCloseConfirmationPopup.h"
#include "game/events/views/EventLeaderboardUserView.h"
#include "game/events/views/EventPageSnapper.h"
#include "game/events/views/EventProgressView.h"
#include "game/events/views/EventShopView.h"
#include "game/events/views/EventViewKit.h"
#include "game/events/views/EventViewTemplates.h"
#include "game/presentation/UiTheme.h"
#include "game/rewards/ZoltoRewardsManagerHandler.h"

namespace Quorvanel::Zolto {

namespace {

using Kit = EventViewKit;
using Inventory = Common::ConsumablesManager<Consumable>;

// The reward action starts the wiggle without awaiting it and then waits this long before it
// completes.
constexpr double WIGGLE_WAIT_SECONDS = 1.0;

// Accepts a null tab or one without an Animator, so callers can pass the result of a weak
// reference's Get directly.
void SetTabBool(Engine::Button* tab, const char* name, bool value) {
    if (!tab)
        return;
    if (auto* animator = tab->Owner().GetComponent<Engine::Animator>())
        animator->SetBool(name, value);
}

} // namespace

// Builds the popup's objects and stores weak references to the pieces the other methods use. The
// tabs are tied to their pages here, while the Close, Collect and page change handlers are
// attached in Start.
void EventEndedPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<EventEndedPopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        Engine::SceneObject* panel = Kit::PopupPanel(&popup->Owner(), {1000, 1820});
        Kit::Dress(*Common::LocalizedText::Localize(Kit::Label(panel, "Title", "The event is over!", 64,
                                                               Kit::Gold(), {0, 840}, {900, 90}, true),
                                                    "Events/EndedTitle"),
                   EventColorType::CommonProgression_TopColor);
        Engine::Button* eventTab = EventViewTemplates::Tab(panel, "EventTab", "Event", {-220, 730});
        Engine::Button* shopTab = EventViewTemplates::Tab(panel, "ShopTab", "Shop", {220, 730});
        popup->eventTabToggle = Engine::WeakRef<Engine::Button>(eventTab);
        popup->shopTabToggle = Engine::WeakRef<Engine::Button>(shopTab);
        Engine::SceneObject* area = Kit::Box(panel, "Pages", {0, -40}, {960, 1400});
        EventPageSnapper* snapper = EventViewTemplates::Pages(area);
        popup->leaderboardShopScrollSnap = Engine::WeakRef<EventPageSnapper>(snapper);
        Engine::SceneObject* eventPage = snapper->PageObject(0);
        popup->descriptionText = Engine::WeakRef<Engine::Text>(Common::LocalizedText::Localize(
            Kit::Label(eventPage, "Description",
                       "See what the players achieved together since your last visit.", 38,
                       Engine::Color::White(), {0, 610}, {900, 120}),
            "Events/EndedText"));
        popup->eventProgressView =
            Engine::WeakRef<EventProgressView>(EventViewTemplates::ProgressView(eventPage, {0, 300}));
        Engine::SceneObject* rowArea =
            Kit::Box(eventPage, "LocalUser", {0, -20}, {Kit::ROW_WIDTH, Kit::ROW_HEIGHT});
        popup->localUserView = Engine::WeakRef<EventLeaderboardUserView>(
            EventLeaderboardUserView::Create(rowArea, "LocalUserRow"));
        Engine::Image* points =
            Kit::Panel(eventPage, "ContributorEventPoints", {0, -190}, {860, 120}, UiTheme::Shade(), 30);
        // This label must stay a child of the container: OpenAndWaitClose finds it by searching
        // the container for a Text and logs an error when there is none.
        Kit::Label(&points->Owner(), "Amount", "", 44, Kit::Gold(), {0, 0}, {820, 100}, true);
        popup->contributorEventPointContainer = Engine::WeakRef<Engine::SceneObject>(&points->Owner());
        popup->collectButton = Engine::WeakRef<Engine::Button>(Common::LocalizedText::Localize(
            Kit::Button(eventPage, "CollectButton", "Collect", Kit::Play(), {0, -420}, {460, 150}, 56),
            "Common/Collect"));
        Engine::SceneObject* shopPage = snapper->PageObject(1);
        popup->shopView = Engine::WeakRef<EventShopView>(EventViewTemplates::ShopPage(shopPage));
        // The page numbers must agree with the PageObject calls above and with OnPageChanged,
        // which takes page 1 to be the shop.
        snapper->ShowPageOnClick(*eventTab, 0);
        snapper->ShowPageOnClick(*shopTab, 1);
        popup->closeButton = Engine::WeakRef<Engine::Button>(Common::LocalizedText::Localize(
            Kit::Button(panel, "CloseButton", "Close", Kit::Muted(), {0, -820}, {400, 120}, 48),
            "Common/Close"));
        return Common::UITemplates::Finish(popup);
    });
}

Engine::Task<bool> EventEndedPopup::OpenAndWaitClose() {
    throw Engine::InvalidOperationException("Use other signature to open this popup");
}

Engine::Task<bool> EventEndedPopup::OpenAndWaitClose(const CurrentEventInformation& info,
                                                     const EventPreviousSeenProgressionSave& seen) {
    // An event without stages is refused as well, because the code below clamps to the last stage
    // index and reads that stage. The popup destroys its own object here, so the caller must not
    // use it after this result.
    if (info.EventId != seen.EventID || info.EventStages.empty()) {
        Engine::SceneObject::Destroy(&Owner());
        Common::Log::Exception(Engine::InvalidOperationException(
            "Missmatch between eventInformation EventId and previousSeenProgressionSave EventID"));
        return Engine::Task<bool>::FromResult(false);
    }
    endedEventID_ = info.EventId;
    if (auto* view = eventProgressView.Get())
        view->UpdateView(seen, info);
    if (auto* shop = shopView.Get()) {
        shop->Initialize(info.EventId);
        // The information is already at hand, so the shop gets a finished task in place of a
        // running load.
        shop->UpdatedView(Engine::Task<EventsManager::InfoResult>::FromResult({{}, info}));
    }
    if (auto* row = localUserView.Get()) {
        row->SetEventID(info.EventId);
        UserRankPtr local;
        // Searches from the last stage back, so the latest stage that ranks the player wins: with
        // three stages and the player in the first two, the rank from the second is shown. The
        // break leaves only the inner loop; the test on local ends the outer one. When no stage
        // ranks the player, the row is hidden.
        for (auto stage = info.EventStages.rbegin(); stage != info.EventStages.rend() && !local; ++stage)
            for (const auto& rank : stage->Leaderboard)
                if (rank && rank->IsLocalUser()) {
                    local = rank;
                    break;
                }
        row->Owner().SetActive(local != nullptr);
        if (local)
            row->SetUser(local);
    }
    for (auto* design : GetComponentsInChildren<BaseUpdatableWithEventDesign>(true)) {
        design->SetEventID(info.EventId);
        design->UpdateDesign();
    }
    if (auto* shop = shopView.Get())
        shop->SetEventIsEnded(true);
    const int c = info.GetCurrentOrLastStageIndex();
    // The saved index may not fit the stages received, so it is clamped: with three stages, a
    // saved 5 becomes 2 and a saved -1 becomes 0.
    const int k = std::clamp(seen.PreviousSeenStageIndex, 0, static_cast<int>(info.EventStages.size()) - 1);
    auto* shopTab = shopTabToggle.Get();
    // Same stage and same score mean there is nothing to animate, so the popup goes straight to
    // the state that follows the animation and Collect is never offered.
    if (c == k && seen.PreviousSeenTotalScore == info.EventStages[static_cast<size_t>(c)].TotalScore) {
        SetTabBool(shopTab, EventViewTemplates::DISABLED_BOOL, false);
        if (shopTab)
            shopTab->SetInteractable(true);
        OnProgressAnimationEnded();
    } else {
        // There is progress to show, so the shop tab stays locked until Collect has finished with
        // the animation.
        SetTabBool(shopTab, EventViewTemplates::DISABLED_BOOL, true);
        if (shopTab)
            shopTab->SetInteractable(false);
        // Scores count per stage, so the gain is the rest of the stage last seen plus the full
        // score of each later one. If the player saw 40 in a stage that now holds 100, and the
        // next stage holds 30, the sum is 60 + 30 = 90.
        int added = info.EventStages[static_cast<size_t>(k)].TotalScore - seen.PreviousSeenTotalScore;
        for (size_t i = static_cast<size_t>(k) + 1; i < info.EventStages.size(); ++i)
            added += info.EventStages[i].TotalScore;
        auto* container = contributorEventPointContainer.Get();
        auto* text = container ? container->GetComponentInChildren<Engine::Text>(true) : nullptr;
        if (text)
            text->SetText(std::to_string(added));
        else
            Common::Log::Exception(
                "eventPointText not found on contributorEventPointContainer. Action: ensure to serialize the "
                "right "
                "object. It must contains a child with a TMP_Text component");
    }
    return BasePopup::OpenAndWaitClose();
}

void EventEndedPopup::Start() {
    // The getter and its action capture the tab weakly and not the popup, so they can be called
    // after either is gone. Without the tab the target stays empty and the action merely waits.
    const Engine::WeakRef<Engine::Button> tab = shopTabToggle;
    if (auto* view = eventProgressView.Get())
        view->GetUnlockedRewardTarget = [tab](const std::string&) {
            EventProgressView::UnlockedRewardTarget where;
            if (auto* live = tab.Get())
                where.target = Engine::WeakRef<Engine::RectTransform>(
                    live->Owner().GetComponent<Engine::RectTransform>());
            where.action = [tab]() -> Engine::Task<void> {
                if (auto* live = tab.Get())
                    EventViewTemplates::Wiggle(live->Owner());
                co_await Engine::Delay(WIGGLE_WAIT_SECONDS);
            };
            return where;
        };
    if (auto* button = closeButton.Get()) {
        // Close stays hidden until OnPageChanged sees the shop page, so the player has to look at
        // the shop before leaving by this button.
        button->Owner().SetActive(false);
        closeClicked_ = button->OnClick().Subscribe([this] {
            action_ = CloseWithReset();
            action_->Forget();
        });
    }
    if (auto* button = collectButton.Get())
        collectClicked_ = button->OnClick().Subscribe([this] {
            // The task is kept so that LastAction can hand it out, and forgotten because nothing
            // here awaits it.
            action_ = Collect();
            action_->Forget();
        });
    if (auto* snapper = leaderboardShopScrollSnap.Get())
        pageChanged_ = snapper->OnSelectionPageChanged().Subscribe([this](int page) { OnPageChanged(page); });
}

Engine::Task<void> EventEndedPopup::LastAction() const {
    return action_ ? *action_ : Engine::Task<void>::CompletedTask();
}

Engine::Task<void> EventEndedPopup::Collect() {
    // Dropping the subscription first makes Collect work once: further presses while the animation
    // runs start nothing.
    collectClicked_.Reset();
    Common::AnalyticsManager::TrackUIInteraction("EventEndedPopup_CollectButton");
    if (auto* button = collectButton.Get())
        Engine::UITweens::Scale(button->Owner(), 0.0f, 0.3f);
    // The animator's disabled flag is cleared before the animation, but the tab becomes
    // interactable only after it, so the tab cannot be pressed in between.
    SetTabBool(shopTabToggle.Get(), EventViewTemplates::DISABLED_BOOL, false);
    // The popup can be destroyed during the wait below, so from there on its members are reached
    // only through this reference, after a null check.
    Engine::WeakRef<EventEndedPopup> self(this);
    try {
        if (auto* view = eventProgressView.Get()) {
            auto animation = view->PlayProgressAnim(AliveToken(), {});
            co_await animation;
        }
    } catch (const Engine::OperationCanceledException&) {
        // A cancelled animation does not stop the flow: if the popup is still alive, the shop tab
        // is unlocked just as after a full run.
        Common::Log::Info("Task has been cancelled");
    }
    auto* popup = self.Get();
    if (!popup)
        co_return;
    if (auto* tab = popup->shopTabToggle.Get())
        tab->SetInteractable(true);
    popup->OnProgressAnimationEnded();
}

// The state both starts end in, reached from OpenAndWaitClose when nothing changed and from
// Collect after the animation. The wiggle loop set here runs until the first visit to the shop
// page turns it off.
void EventEndedPopup::OnProgressAnimationEnded() {
    if (auto* button = collectButton.Get())
        button->Owner().SetActive(false);
    if (auto* container = contributorEventPointContainer.Get())
        container->SetActive(false);
    descriptionTerm_ = GO_TO_SHOP_TERM;
    Common::LocalizedText::Bind(descriptionText.Get(), GO_TO_SHOP_TERM,
                                "Spend your remaining event points in the shop before they are gone!");
    SetTabBool(shopTabToggle.Get(), EventViewTemplates::WIGGLE_LOOP_BOOL, true);
}

void EventEndedPopup::OnPageChanged(int page) {
    Common::AnalyticsManager::TrackUIInteraction(std::string("EventEndedPopup_SwitchTo") +
                                                 (page == 1 ? "Shop" : "Event") + "Page");
    // Other pages are only tracked. The first visit to the shop goes further and happens once: the
    // subscription ends, so later page changes are neither handled nor tracked, and the event tab
    // is locked.
    if (page != 1)
        return;
    pageChanged_.Reset();
    if (auto* tab = eventTabToggle.Get()) {
        tab->SetInteractable(false);
        SetTabBool(tab, EventViewTemplates::DISABLED_BOOL, true);
    }
    if (auto* button = closeButton.Get())
        button->Owner().SetActive(true);
    SetTabBool(shopTabToggle.Get(), EventViewTemplates::WIGGLE_LOOP_BOOL, false);
}

Engine::Task<void> EventEndedPopup::CloseWithReset() {
    // The flag stops a second press from opening another question while the first is pending. It
    // is cleared when the player declines, so Close works again.
    if (closing_)
        co_return;
    closing_ = true;
    Common::AnalyticsManager::TrackUIInteraction("EventEndedPopup_CloseButton");
    Engine::WeakRef<EventEndedPopup> self(this);
    // Points of another edition are neither offered to the ended shop nor reset.
    if (auto* shop = shopView.Get(); shop && HeldPointsAreTheEndedEditions() && shop->RewardCanBeBought()) {
        // Starts as false so that a failure to open the question counts as a refusal: the error is
        // logged, the points stay and the popup remains open.
        bool confirmed = false;
        try {
            auto* confirmation = Common::UIManager::AddPopup<EventEndedCloseConfirmationPopup>(
                EventEndedCloseConfirmationPopup::TEMPLATE_PATH);
            const auto eventID = localUserView.Get() ? localUserView->EventID() : std::nullopt;
            confirmed = co_await confirmation->OpenAndWaitAnswer(eventID.value_or(""));
        } catch (const std::exception& failure) {
            Common::Log::Exception(failure);
        }
        // The popup may have been destroyed while the question was up; in that case nothing is
        // removed, whatever the answer was.
        auto* popup = self.Get();
        if (!popup)
            co_return;
        if (!confirmed) {
            popup->closing_ = false;
            co_return;
        }
    }
    // The freeze comes before the removal so that the displayed amount does not drop while the
    // popup closes. OnDestroy lifts it.
    Inventory::FreezeDisplayAmountToAmount(Consumable::EventPoint);
    const int points = Inventory::GetAmount(Consumable::EventPoint);
    // Ownership is tested again because the check above only decides whether to ask. Points given
    // by another edition reach this line without a question and must be kept.
    if (points > 0 && HeldPointsAreTheEndedEditions())
        Inventory::Remove(Consumable::EventPoint, points, Common::SinkType::Other, "EventPointsReset");
    auto* popup = self.Get();
    popup->Unbind();
    popup->Close();
}

// The empty check covers the time before OpenAndWaitClose has stored an id, when an empty saved
// value would otherwise count as a match.
bool EventEndedPopup::HeldPointsAreTheEndedEditions() const {
    return !endedEventID_.empty() &&
           Common::SaveManager::GetString(ZoltoRewardsManagerHandler::EVENT_POINTS_EVENT_ID) == endedEventID_;
}

// Called on closing and again from OnDestroy, when some subscriptions have already been reset by
// their own handlers.
void EventEndedPopup::Unbind() {
    closeClicked_.Reset();
    collectClicked_.Reset();
    pageChanged_.Reset();
}

void EventEndedPopup::OnDestroy() {
    // Runs on every destruction, including when Close was never pressed and nothing was frozen, so
    // that a freeze cannot outlast the popup.
    Inventory::UnfreezeDisplayAmount(Consumable::EventPoint);
    Unbind();
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
