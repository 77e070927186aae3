/*
 * Builds the popup for a running event, fills it, and turns the player's choice into a task
 * result. OpenAndWaitResult calls Initialize before opening, so a missing event can end the popup
 * before it is shown. Initialize connects the buttons, the point gains and the pager, then starts
 * the first load; each later gain calls LoadCurrentEvent again, which hands one shared task to
 * both pages and the news strip. Finish and OnDestroy both complete the same task source, where
 * the first result wins, and both drop the subscriptions.
 */
#include "game/events/views/EventProgressionPopup.h"

#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"
#include "framework/ui/UITemplates.h"
#include "framework/views/TimeSpanViewUpdater.h"
#include "game/events/BaseEventButtonHandler.h"
#include "game/events/views/EventCollectiveProgressView.h"
#include "game/events/views/EventLastNewsView.h"
#include "game/events/views/EventPageSnapper.h"
#include "game/events/views/EventShopView.h"
#include "game/events/views/EventViewKit.h"
#include "game/events/views/EventViewTemplates.h"

namespace Quorvanel::Zolto {

namespace {

using Kit = EventViewKit;

// How long the reward action lasts after the wiggle starts; whoever awaits the action goes on only
// after this time.
constexpr double WIGGLE_WAIT_SECONDS = 1.0;

} // namespace

void EventProgressionPopup::RegisterTemplate() {
    // Registers a builder under the template path. The builder creates the whole tree in code and
    // stores weak references to the parts that Initialize needs.
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<EventProgressionPopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        Engine::SceneObject* panel = Kit::PopupPanel(&popup->Owner(), {1000, 1820});
        Kit::Dress(*Common::LocalizedText::Localize(Kit::Label(panel, "Title", "Collective event", 64,
                                                               Kit::Gold(), {0, 840}, {900, 90}, true),
                                                    "Events/ProgressionTitle"),
                   EventColorType::CommonProgression_TopColor);
        // Starts empty; Initialize fills it with the time left or hides it.
        popup->eventTimer = Engine::WeakRef<Engine::Text>(
            Kit::Label(panel, "Timer", "", 38, Kit::Soft(), {0, 770}, {900, 56}));
        popup->lastNewsView =
            Engine::WeakRef<EventLastNewsView>(EventViewTemplates::LastNews(panel, {0, 680}));
        Engine::Button* eventTab = EventViewTemplates::Tab(panel, "EventTab", "Progress", {-220, 570});
        Engine::Button* shopTab = EventViewTemplates::Tab(panel, "ShopTab", "Shop", {220, 570});
        // The shop tab doubles as the place where unlocked rewards fly to, and it wiggles when
        // they arrive.
        popup->eventRewardTargetOnUnlock = Engine::WeakRef<Engine::SceneObject>(&shopTab->Owner());
        Engine::SceneObject* area = Kit::Box(panel, "Pages", {0, -70}, {960, 1180});
        EventPageSnapper* snapper = EventViewTemplates::Pages(area);
        popup->leaderboardShopScrollSnap = Engine::WeakRef<EventPageSnapper>(snapper);
        // Page 0 is the progress page and page 1 the shop. The tab clicks below and OnPageChanged
        // use the same numbers, so a change of order has to be made in all of them.
        popup->eventCollectiveProgressView = Engine::WeakRef<EventCollectiveProgressView>(
            EventViewTemplates::CollectivePage(snapper->PageObject(0)));
        popup->eventShopView =
            Engine::WeakRef<EventShopView>(EventViewTemplates::ShopPage(snapper->PageObject(1)));
        Engine::SceneObject* badge = &Kit::Panel(&shopTab->Owner(), "NewReward", {190, 40}, {40, 40},
                                                 Engine::Color(1.0f, 0.25f, 0.3f, 1), 20)
                                          ->Owner();
        // The badge hangs on the shop tab but is handed to the shop view, and stays hidden until
        // something activates it.
        badge->SetActive(false);
        popup->eventShopView->newRewardAvailableFeedback = Engine::WeakRef<Engine::SceneObject>(badge);
        snapper->ShowPageOnClick(*eventTab, 0);
        snapper->ShowPageOnClick(*shopTab, 1);
        popup->playButton = Engine::WeakRef<Engine::Button>(Common::LocalizedText::Localize(
            Kit::Button(panel, "PlayButton", "Play", Kit::Play(), {-230, -800}, {400, 130}, 52),
            "Events/Play"));
        popup->closeButton = Engine::WeakRef<Engine::Button>(Common::LocalizedText::Localize(
            Kit::Button(panel, "CloseButton", "Close", Kit::Muted(), {230, -800}, {400, 130}, 52),
            "Common/Close"));
        return Common::UITemplates::Finish(popup);
    });
}

Engine::Task<EventProgressionPopupResult> EventProgressionPopup::OpenAndWaitResult() {
    Initialize();
    // The task is taken before the popup can be destroyed below, because the source is a member
    // and goes away with it.
    auto result = taskCompletionSource_.Task();
    // Already completed here means that Initialize found no current event and finished with Close.
    if (taskCompletionSource_.IsCompleted())
        Engine::SceneObject::Destroy(&Owner()); // nothing to show: never opened
    else
        OpenAndWaitClose().Forget();
    return result;
}

void EventProgressionPopup::Initialize() {
    auto* page = eventCollectiveProgressView.Get();
    if (page) {
        page->Initialize();
        // A copy of the weak reference is captured instead of "this", so the getter and its action
        // do not depend on the popup still being there.
        const Engine::WeakRef<Engine::SceneObject> target = eventRewardTargetOnUnlock;
        // The reward id is ignored, as every reward goes to the shop tab. If the tab is gone the
        // target stays empty, and the action only waits.
        page->SetUnlockedRewardTarget([target](const std::string&) {
            EventProgressView::UnlockedRewardTarget where;
            if (auto* object = target.Get())
                where.target =
                    Engine::WeakRef<Engine::RectTransform>(object->GetComponent<Engine::RectTransform>());
            where.action = [target]() -> Engine::Task<void> {
                if (auto* object = target.Get())
                    EventViewTemplates::Wiggle(*object);
                co_await Engine::Delay(WIGGLE_WAIT_SECONDS);
            };
            return where;
        });
    }
    if (auto* shop = eventShopView.Get())
        shop->Initialize(std::nullopt);
    // Starts the strip without data; AwaitLoading passes the loaded information later.
    if (auto* news = lastNewsView.Get())
        news->UpdateView(std::nullopt);
    const auto eventId = EventsManager::CurrentEventId();
    if (!eventId) {
        Common::Log::Warning("We didn't find a current event.");
        // Finishes before any subscription exists, with the same result as a click on Close.
        Finish(EventProgressionPopupResult::Close);
        return;
    }
    if (auto* timer = eventTimer.Get()) {
        if (const auto end = EventsManager::CurrentEventEndTime()) {
            // The time left is computed anew at each call as end minus now, both in universal
            // time: an end at 18:00 seen at 16:30 gives 1 hour 30 minutes.
            auto* updater = Common::TimeSpanViewUpdater::SetupWithNiceFormat(
                BaseEventButtonHandler::TextViewOf(*timer),
                [end = *end] { return end - Common::DateTimeNowProvider::GetNow()().ToUniversalTime(); });
            // Fills the empty label at once instead of leaving it blank until the updater's next
            // turn.
            updater->UpdateTimeSpanView();
        } else {
            Common::Log::Warning("We didn't find the CurrentEventEndTime for the event " + *eventId + ".");
            // An unknown end time costs only the timer; the rest of the popup works on.
            timer->Owner().SetActive(false);
        }
    }
    if (auto* button = closeButton.Get())
        closeClicked_ = button->OnClick().Subscribe([this] {
            Common::AnalyticsManager::TrackUIInteraction("EventProgressionPopup_CloseButton");
            Finish(EventProgressionPopupResult::Close);
        });
    if (auto* button = playButton.Get())
        playClicked_ = button->OnClick().Subscribe([this] {
            Common::AnalyticsManager::TrackUIInteraction("EventProgressionPopup_PlayButton");
            Finish(EventProgressionPopupResult::Play);
        });
    // The number of points is not used: the new totals come from the reload, which also lets the
    // progress page replay the gain.
    pointsAdded_ = EventsManager::PointsAdded().Subscribe([this](int) { LoadCurrentEvent(); });
    LoadCurrentEvent();
    if (auto* snapper = leaderboardShopScrollSnap.Get())
        pageChanged_ =
            snapper->OnSelectionPageChanged().Subscribe([this](int index) { OnPageChanged(index); });
}

// One request serves both pages and the strip, so they show the same state. The task is also kept
// in loading_, where a newer load replaces it for LastLoading.
void EventProgressionPopup::LoadCurrentEvent() {
    auto loading = EventsManager::GetCurrentEventInformation();
    loading_ = loading;
    if (auto* page = eventCollectiveProgressView.Get())
        page->UpdatedView(loading);
    if (auto* shop = eventShopView.Get())
        shop->UpdatedView(loading);
    AwaitLoading(loading).Forget();
}

Engine::Task<EventsManager::InfoResult> EventProgressionPopup::LastLoading() const {
    if (loading_)
        return *loading_;
    return Engine::Task<EventsManager::InfoResult>::FromResult({});
}

// Takes the task by value because the coroutine is not awaited by LoadCurrentEvent, whose local
// variable ends while the load may still run.
Engine::Task<void> EventProgressionPopup::AwaitLoading(Engine::Task<EventsManager::InfoResult> loading) {
    // Token and weak reference are taken before the wait, since members must not be touched
    // afterwards until both have been checked.
    const Engine::CancellationToken alive = AliveToken();
    Engine::WeakRef<EventProgressionPopup> self(this);
    std::optional<CurrentEventInformation> information;
    try {
        information = (co_await loading).data;
    } catch (...) {
        // The pages show the failure; the strip hides itself.
    }
    if (alive.IsCancellationRequested() || !self.Get())
        co_return;
    // After a failed load the information is still empty, so the strip gets nullopt just as it did
    // in Initialize.
    if (auto* news = self.Get()->lastNewsView.Get())
        news->UpdateView(information);
}

void EventProgressionPopup::OnPageChanged(int page) {
    // Page 1 is tracked as "EventProgressionPopup_SwitchToShopPage"; any other index counts as the
    // event page.
    Common::AnalyticsManager::TrackUIInteraction(std::string("EventProgressionPopup_SwitchTo") +
                                                 (page == 1 ? "Shop" : "Event") + "Page");
}

void EventProgressionPopup::Finish(EventProgressionPopupResult result) {
    // Only the first result counts. If Play was chosen, a later Close finds the source completed
    // and returns without closing a second time.
    if (!taskCompletionSource_.TrySetResult(result))
        return;
    closeClicked_.Reset();
    playClicked_.Reset();
    // Stops further point gains from starting a reload while the popup is closing.
    pointsAdded_.Reset();
    pageChanged_.Reset();
    Close();
}

// Also runs after Finish, where the resets find nothing left to drop and the earlier result
// stands. When the popup is destroyed without a choice, the result becomes Close.
void EventProgressionPopup::OnDestroy() {
    closeClicked_.Reset();
    playClicked_.Reset();
    pointsAdded_.Reset();
    pageChanged_.Reset();
    // A caller never waits on a popup that is gone.
    taskCompletionSource_.TrySetResult(EventProgressionPopupResult::Close);
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
