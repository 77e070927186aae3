/*
 * Owns the live missions: it restores them from the save, retires and refills them from the config
 * table, and reacts to their progress. ParseConfig fills the table and calls UpdateMissions, which
 * runs RenewOnce under a guard against re-entry. RenewOnce builds the new list, activates and
 * listens to its controllers, raises the visible-missions event and asks for a save. A
 * controller's change then reaches OnControllerUpdated, which tracks it, may show a toast, and
 * renews again once the mission is no longer visible. The handler given to Initialize decides
 * which rows are eligible and creates the controllers, so nothing is renewed without it.
 */
#include "framework/missions/MissionsManager.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/Random.h"
#include "engine/core/ServiceResets.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/missions/MissionNotificationView.h"
#include "framework/missions/MissionsSaveState.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"
#include "framework/tools/MethodTools.h"
#include "framework/ui/UIManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Common {

namespace {

// Kept apart from the singleton, so subscribing does not create the manager and subscribers
// outlive a given instance. ResetForTests therefore has to clear it separately.
Engine::Event<>& OnVisibleMissionsUpdatedEvent() {
    static Engine::Event<> event;
    return event;
}

// Hands out the holder rather than the object, so a caller can test whether a manager exists
// without creating one. The second static registers the test reset once, on first use.
std::unique_ptr<MissionsManager>& Singleton() {
    static std::unique_ptr<MissionsManager> instance;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&MissionsManager::ResetForTests);
    return instance;
}

bool IsOfKind(const MissionController& controller, DurationType kind) {
    return controller.Config().durationType == kind;
}

// Clamps the count into the list, so the last entry applies from then on. With {1, 1.5, 2}, a
// count of 1 gives 1.5 and a count of 5 gives 2. A missing or empty list gives 1, which also
// protects the size() - 1 below from wrapping around.
float MultiplierAt(const std::optional<std::vector<float>>& list, int completedCount) {
    if (!list || list->empty())
        return 1;
    const auto index =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(0, completedCount)), list->size() - 1);
    return (*list)[index];
}

// Clears the running flag even when a step fails.
struct RenewalGuard {
    // A reference, so the destructor resets the manager's own flag; the guard must not outlive the
    // manager.
    bool& flag;
    ~RenewalGuard() { flag = false; }
};

} // namespace

MissionsManager& MissionsManager::Instance() {
    auto& instance = Singleton();
    if (!instance)
        instance.reset(new MissionsManager());
    return *instance;
}

// The delayed save looks the singleton up when it fires instead of capturing this, so a save still
// pending after ResetForTests does not touch a destroyed manager.
MissionsManager::MissionsManager()
    : save_(MethodTools::Debounce(
          [] {
              if (auto& instance = Singleton())
                  instance->InternalSave();
          },
          SAVE_DEBOUNCE_MILLISECONDS)) {}

Engine::EventSource<>& MissionsManager::OnVisibleMissionsUpdated() { return OnVisibleMissionsUpdatedEvent(); }

// The controllers' callbacks capture the manager, and a controller may be held elsewhere, so
// listening stops before the instance is destroyed. StopListening changes the subscriptions and
// not live_, so the loop stays valid.
void MissionsManager::ResetForTests() {
    if (auto& instance = Singleton()) {
        for (auto& controller : instance->live_)
            instance->StopListening(*controller);
        instance.reset();
    }
    OnVisibleMissionsUpdatedEvent().Clear();
}

// Contains no co_await or co_return, so it is a plain function and throws at the call itself, not
// when the task is awaited.
Engine::Task<void> MissionsManager::Initialize() {
    throw Engine::NotImplementedException(
        "MissionsManager:: Initialize - Use the other Initialize method instead.");
}

// The handler and key are stored before the base initialization starts, because RemoteConfigKey
// and the renewal after parsing depend on them.
Engine::Task<void> MissionsManager::Initialize(std::shared_ptr<IMissionsManagerHandler> handler,
                                               std::string remoteConfigKey) {
    handler_ = std::move(handler);
    remoteConfigKeyFromInitialize_ = std::move(remoteConfigKey);
    auto initialization = ConfigWithDownloadableContentLoader::Initialize();
    co_await initialization;
}

// Clearing the key makes RemoteConfigKey fall back to remoteConfigKeyFromSO until the next
// Initialize. The live missions and the handler are left as they are.
void MissionsManager::OnUnload() {
    ConfigWithDownloadableContentLoader::OnUnload();
    remoteConfigKeyFromInitialize_.clear();
}

std::string MissionsManager::RemoteConfigKey() const {
    return remoteConfigKeyFromInitialize_.empty() ? remoteConfigKeyFromSO : remoteConfigKeyFromInitialize_;
}

// Empty content throws before the table is touched, and a parse that throws leaves the former
// table in place. On success the missions are renewed at once against the new rows.
void MissionsManager::ParseConfig(const ConfigWithDownloadableContent& config) {
    Log::Info("Parsing MissionsManager config file...");
    if (config.content.empty())
        throw Engine::ArgumentException(
            "Config content is empty. Action: check that the config is valid before calling this method.");
    table_ = MissionConfig::ParseTable(config.content);
    Log::Info(fmt::format("Missions loaded successfully : {0} missions", table_.size()));
    UpdateMissions();
}

bool MissionsManager::AreMissionEnabled() {
    return RemoteConfigManager::GetBool(MISSIONS_ENABLED_REMOTE_KEY);
}

// Read and parsed anew at each call, so a changed remote value takes effect at the next renewal.
// RenewOnce passes one copy down, so a refill works with a single set of limits.
MissionsSettings MissionsManager::Settings() {
    return BoundedReader::Json(MISSIONS_SETTINGS_REMOTE_KEY).get<MissionsSettings>();
}

// Without a handler the level is -1, which is below an unlock level of 0 or more. That makes
// RenewOnce return before it uses the handler.
bool MissionsManager::AreMissionsAvailable() const {
    const int level = handler_ ? handler_->GetUserLevel() : -1;
    return AreMissionEnabled() && level >= Settings().unlockedAtPlayerLevel;
}

// Counts daily and weekly slots; event missions are not part of this maximum.
int MissionsManager::MaxSimultaneousMissions() const {
    const auto settings = Settings();
    return settings.nDailyMissionsSimultaneously + settings.nWeeklyMissionsSimultaneously;
}

// Also true when there are no daily missions at all.
bool MissionsManager::HasNoDailyMissionsStarted() const {
    return std::none_of(live_.begin(), live_.end(),
                        [](const auto& c) { return IsOfKind(*c, DurationType::Day) && c->GetValue() > 0; });
}

// Counts daily missions in the live list that are completed or claimed. With 3 a day it is true at
// exactly 2 done, and false again at 3.
bool MissionsManager::HasOnlyOneDailyMissionLeft() const {
    const auto done = std::count_if(live_.begin(), live_.end(), [](const auto& c) {
        const auto status = c->Status();
        return IsOfKind(*c, DurationType::Day) &&
               (status == MissionStatus::Completed || status == MissionStatus::Claimed);
    });
    return done + 1 == Settings().nDailyMissionsByDay;
}

bool MissionsManager::HasUnclaimedCompletedMissions() const {
    return std::any_of(live_.begin(), live_.end(),
                       [](const auto& c) { return c->Status() == MissionStatus::Completed; });
}

// Puts the most advanced missions first and breaks ties by the order of the kinds in the enum. The
// stable sort keeps the live order for what is still equal, so rows do not swap places between two
// calls without a change.
std::vector<std::shared_ptr<MissionController>> MissionsManager::VisibleMissionControllers() const {
    Controllers visible;
    std::copy_if(live_.begin(), live_.end(), std::back_inserter(visible),
                 [](const auto& c) { return c->IsVisibleInUI(); });
    std::stable_sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) {
        const float ra = a->GetCompletionRatio(), rb = b->GetCompletionRatio();
        if (ra != rb)
            return ra > rb;
        return a->Config().durationType < b->Config().durationType;
    });
    return visible;
}

// Finds the latest period start that is not after now. The week is counted with Sunday as 0, and
// the time comes from the shared provider rather than the system clock.
DateTime MissionsManager::GetPeriodStartDateTime(DurationType durationType, int hourToStartMissions,
                                                 int dayToStartWeeklyMissionsSundayIsZero) {
    const DateTime now = DateTimeNowProvider::GetNow()();
    const DateTime todayAtHour = now.Date().AddHours(hourToStartMissions);
    switch (durationType) {
        case DurationType::Day:
            // With a start hour of 8, 07:00 belongs to the day that began yesterday at 08:00,
            // while exactly 08:00 opens today's.
            return todayAtHour > now ? todayAtHour.AddDays(-1) : todayAtHour;
        case DurationType::Week: {
            // With a start day of 1 (Monday): on Wednesday the offset is 1 - 3 = -2, this week's
            // Monday. On Sunday it is 1 - 0 = +1, which lies ahead, so 7 days are taken off and
            // the start is the Monday six days ago.
            const DateTime start =
                todayAtHour.AddDays(dayToStartWeeklyMissionsSundayIsZero - static_cast<int>(now.DayOfWeek()));
            return start > now ? start.AddDays(-7) : start;
        }
        // Event missions take their dates from the event's details, so that kind has no computed
        // period and ends in the exception below.
        default:
            break;
    }
    throw Engine::ArgumentException(
        fmt::format("MissionsManager:: GetCurrentPeriodStartDateTime - Unknown durationType {0}",
                    ToString(durationType)));
}

// A renewal can be asked for while one is running, for instance by a subscriber or a controller's
// update. Such a call leaves a mark and returns, and the outer loop makes another pass, so live_
// is not rebuilt from within its own rebuild.
void MissionsManager::UpdateMissions() {
    if (renewing_) {
        renewAgain_ = true;
        return;
    }
    renewing_ = true;
    RenewalGuard guard{renewing_};
    try {
        do {
            // Cleared before the pass, so a request made during it is kept and leads to another
            // pass.
            renewAgain_ = false;
            RenewOnce();
        } while (renewAgain_);
    } catch (...) {
        // A failed pass is logged and not passed on to callers such as ParseConfig or the popup;
        // the guard still frees the flag for the next call.
        Log::Exception(
            Engine::Exception("MissionsManager:: UpdateMissions failed", std::current_exception()));
    }
}

// One full pass. The order matters: old missions are tracked and detached, the event state is
// refreshed, the list is refilled, and only then are controllers activated and subscribers told.
void MissionsManager::RenewOnce() {
    if (!AreMissionsAvailable())
        return;
    Log::Info("[MissionsManager] Updating missions list...");
    // The save is read whenever the live list is empty, not just at startup. Otherwise the
    // missions in memory are the starting point and the save is not consulted.
    Controllers initial = live_.empty() ? Load(table_) : live_;
    // Walks a copy, so a change to live_ during these calls cannot break the loop. Tracking comes
    // first, because a mission that expired may be dropped further down and would then go
    // uncounted. Listening stops last, so an update raised by Deactivate is still heard.
    for (const auto& controller : Controllers(live_)) {
        TrackIfNeeded(*controller);
        controller->Deactivate();
        StopListening(*controller);
    }
    // Has to run before the refill, which takes event missions only from the ids drawn here.
    RefreshEventState();
    std::vector<MissionConfig> eligible;
    std::copy_if(table_.begin(), table_.end(), std::back_inserter(eligible),
                 [this](const MissionConfig& row) { return handler_->CanBeDone(row); });
    live_ = GetUpdatedMissionControllers(Settings(), eligible, std::move(initial));
    // Listening starts after Activate, so a status change raised by the activation itself is not
    // handled here; the next renewal tracks it in its first loop.
    for (const auto& controller : Controllers(live_)) {
        controller->Activate();
        Listen(controller);
    }
    // Raised once the list is complete and listened to, so subscribers such as the popup can read
    // the visible missions straight away.
    OnVisibleMissionsUpdatedEvent().Invoke();
    Save();
}

// Keeps the drawn missions and their counts for as long as the event's id stays the same. No event
// clears the state, and a new id draws a fresh set, so completion counts do not carry over between
// events.
void MissionsManager::RefreshEventState() {
    const auto details = handler_->GetCurrentEventDetails();
    if (!details) {
        eventState_ = MissionEventState{};
        return;
    }
    if (eventState_.EventId == details->EventId)
        return;
    std::vector<int> ids;
    for (const auto& row : table_)
        if (row.durationType == DurationType::Event)
            ids.push_back(row.id);
    // Shuffled so that the rows kept below are a random choice, made once per event and then saved
    // with the state.
    std::shuffle(ids.begin(), ids.end(), Engine::Random::Generator());
    // A negative setting is raised to 0 before the cast, which would otherwise turn it into a huge
    // count. With 5 event rows and a setting of 3, three ids are kept; with 2 rows, both.
    const auto count = std::min<std::size_t>(
        ids.size(), static_cast<std::size_t>(std::max(0, Settings().nEventMissionsSimultaneously)));
    eventState_ = MissionEventState{};
    eventState_.EventId = details->EventId;
    // The keys of this map are the event's drawn missions, and the values count how often each was
    // completed.
    for (std::size_t i = 0; i < count; ++i)
        eventState_.IdToCompletedCount[ids[i]] = 0;
    eventState_.StartDateTime = details->StartDateTime;
    eventState_.EndDateTime = details->EndDateTime;
}

// Drops the missions that are over, then tops up each kind to its limit. Takes the list by value
// and returns it, so live_ is unchanged until the caller assigns the result.
MissionsManager::Controllers MissionsManager::GetUpdatedMissionControllers(
    const MissionsSettings& settings, const std::vector<MissionConfig>& eligible, Controllers missions) {
    // The last ids are taken before the missions whose period is over leave, so that the cycle goes on after
    // them.
    int lastDaily = 0, lastWeekly = 0;
    for (const auto& controller : missions) {
        if (IsOfKind(*controller, DurationType::Day))
            lastDaily = std::max(lastDaily, controller->Config().id);
        if (IsOfKind(*controller, DurationType::Week))
            lastWeekly = std::max(lastWeekly, controller->Config().id);
    }
    // A completed mission stays after its period so that its reward can still be claimed, and an
    // upcoming one stays because its period has not begun. The others outside their period are
    // deactivated and removed.
    std::erase_if(missions, [](const std::shared_ptr<MissionController>& controller) {
        const auto status = controller->Status();
        if (controller->IsWithinPeriod() || status == MissionStatus::Completed ||
            status == MissionStatus::Upcoming)
            return false;
        controller->Deactivate();
        return true;
    });
    // With nothing to refill from, the missions that remain are kept as they are; the event
    // cleanup below is skipped as well.
    if (eligible.empty()) {
        Log::Warning(
            "MissionsManager:: UpdateMissionsControllers - No mission configs found. Action: check if the "
            "missions "
            "config file is valid.");
        return missions;
    }
    RefillPeriodic(missions, eligible, DurationType::Day, lastDaily, settings.nDailyMissionsSimultaneously,
                   settings.nDailyMissionsByDay, settings);
    RefillPeriodic(missions, eligible, DurationType::Week, lastWeekly, settings.nWeeklyMissionsSimultaneously,
                   settings.nWeeklyMissionsByWeek, settings);
    if (eventState_.HasEvent()) {
        RefillEvent(missions, eligible, settings);
        return missions;
    }
    // The event is over, so its completed missions are claimed on the player's behalf before the
    // next step removes them from the list. The claims are started and not waited for.
    for (const auto& controller : missions)
        if (IsOfKind(*controller, DurationType::Event) && controller->Status() == MissionStatus::Completed)
            controller->ClaimReward(nullptr, false).Forget();
    std::erase_if(missions, [](const std::shared_ptr<MissionController>& controller) {
        if (!IsOfKind(*controller, DurationType::Event))
            return false;
        controller->Deactivate();
        return true;
    });
    return missions;
}

// Creates missions of one kind until the visible ones reach the limit, going through the ids in a
// cycle. With ids 1 to 4, a last id of 3 and two free places, it creates 4 and then 1. The search
// takes the first row in table order above the last id, so rows should be in ascending id order
// for the cycle to visit each of them.
void MissionsManager::RefillPeriodic(Controllers& missions, const std::vector<MissionConfig>& eligible,
                                     DurationType kind, int lastId, int limit, int perPeriod,
                                     const MissionsSettings& settings) {
    const bool daily = kind == DurationType::Day;
    const char* word = daily ? "daily" : "weekly";
    int maxId = 0, inPeriod = 0, visible = 0;
    for (const auto& row : eligible)
        if (row.durationType == kind)
            maxId = std::max(maxId, row.id);
    for (const auto& controller : missions) {
        if (!IsOfKind(*controller, kind))
            continue;
        // Counted apart from the visible ones: a mission may use up the period's quota without
        // being shown, and an upcoming one may be shown without using it.
        if (controller->IsWithinPeriod())
            ++inPeriod;
        if (controller->IsVisibleInUI())
            ++visible;
    }
    if (visible > limit)
        Log::Warning(fmt::format(
            "MissionsManager:: UpdateMissionsControllers - {0} visible {2} missions found, it's over the "
            "allowed {1} {2} missions simultaneously. Action: Is there a bug in the code that allow "
            "more missions to be created than expected ?",
            visible, limit, word));
    // A maxId of 0 means no eligible row of this kind, which relies on ids being above 0. Leaving
    // here is also what guarantees that the fallback search below finds a row to dereference.
    if (maxId == 0 || visible >= limit)
        return;
    if (daily)
        Log::Info(
            fmt::format("MissionsManager:: UpdateMissionsControllers - {0} daily missions to create. "
                        "(todayMissionCount: {1})",
                        limit - visible, inPeriod));
    const DateTime periodStart = GetPeriodStartDateTime(kind, settings.hourToStartMissions,
                                                        settings.dayToStartWeeklyMissionsSundayIsZero);
    for (int i = 0; i < limit - visible; ++i) {
        // The highest id was the last one used, so the search starts again from the lowest.
        if (lastId == maxId)
            lastId = 0;
        auto next = std::find_if(eligible.begin(), eligible.end(), [&](const MissionConfig& row) {
            return row.durationType == kind && row.id > lastId;
        });
        // The last id may lie above every eligible row (a row removed or refused since): the cycle restarts.
        if (next == eligible.end())
            next = std::find_if(eligible.begin(), eligible.end(),
                                [&](const MissionConfig& row) { return row.durationType == kind; });
        lastId = next->id;
        // Missions beyond the period's quota start one period later. With a quota of 3, two
        // already in the period and two to create, the first starts now and fills the quota, and
        // the second starts a day later, or 7 days later for weekly ones.
        DateTime start = periodStart;
        if (inPeriod < perPeriod)
            ++inPeriod;
        else
            start = start.AddDays(daily ? 1 : 7);
        // The null progress state asks for a fresh mission, where Load passes the saved one.
        // Periodic missions use multipliers of 1, as scaling is reserved for events.
        auto controller = handler_->CreateMissionController(*next, nullptr, start, DateTime(), 1, 1);
        missions.push_back(controller);
        AnalyticsManager::TrackDesignEvent("mission_created", controller->GetTrackingParameters());
    }
}

// Fills the free event places from the ids drawn for the current event. A drawn mission may come
// back once its former controller is no longer visible, this time with the multipliers of its
// higher completion count.
void MissionsManager::RefillEvent(Controllers& missions, const std::vector<MissionConfig>& eligible,
                                  const MissionsSettings& settings) {
    const int limit = settings.nEventMissionsSimultaneously;
    const auto visible = static_cast<int>(std::count_if(missions.begin(), missions.end(), [](const auto& c) {
        return IsOfKind(*c, DurationType::Event) && c->IsVisibleInUI();
    }));
    if (visible > limit)
        Log::Warning(fmt::format(
            "MissionsManager:: UpdateMissionsControllers - {0} visible event missions found, it's over the "
            "allowed {1} event missions simultaneously. Action: Is there a bug in the code that allow "
            "more missions to be created than expected ?",
            visible, limit));
    for (int i = 0; i < limit - visible; ++i) {
        auto candidate = std::find_if(eligible.begin(), eligible.end(), [&](const MissionConfig& row) {
            if (row.durationType != DurationType::Event || !eventState_.IdToCompletedCount.contains(row.id))
                return false;
            // Missions added by earlier turns of this loop are in the list too, so one id does not
            // fill two visible places.
            return std::none_of(missions.begin(), missions.end(), [&](const auto& c) {
                return c->IsVisibleInUI() && c->Config().id == row.id;
            });
        });
        if (candidate == eligible.end()) {
            Log::Warning(
                "MissionsManager:: UpdateMissionsControllers - No more event missions to create it should "
                "never "
                "happen are we are supposed to re-use the last one. Action: check if the event missions are "
                "correctly configured.");
            continue;
        }
        // The search has already checked that the id is in the map, so this lookup does not insert
        // a new entry.
        const int completed = eventState_.IdToCompletedCount[candidate->id];
        auto controller = handler_->CreateMissionController(
            *candidate, nullptr, eventState_.StartDateTime, eventState_.EndDateTime,
            MultiplierAt(settings.eventMissionsMultipliers, completed),
            MultiplierAt(settings.eventRewardsMultipliers, completed));
        missions.push_back(controller);
        AnalyticsManager::TrackDesignEvent("mission_created", controller->GetTrackingParameters());
    }
}

// Rebuilds controllers from the saved states. Returns an empty list when there is no save or it
// cannot be read, and the renewal then creates missions from scratch.
MissionsManager::Controllers MissionsManager::Load(const std::vector<MissionConfig>& table) {
    const std::string text = SaveManager::GetString(MISSIONS_STATE_SAVE_KEY);
    if (text.empty())
        return {};
    for (const auto& controller : Controllers(live_)) {
        controller->Deactivate();
        StopListening(*controller);
    }
    // Filled locally, so an exception halfway discards the controllers built so far instead of
    // returning part of the list.
    Controllers loaded;
    try {
        const auto saved = SaveManager::SerializerSettingsOfRecords().Deserialize<MissionsSaveState>(text);
        counters_ = saved.Counters;
        eventState_ = saved.EventState;
        for (const auto& state : saved.MissionProgressStates) {
            // Searches the whole table and not the eligible rows, so a mission in progress is
            // restored even if the handler would refuse to create it today. A state whose row has
            // left the table is skipped with a warning, and the others still load.
            auto row = std::find_if(table.begin(), table.end(),
                                    [&](const MissionConfig& r) { return r.id == state.Id; });
            if (row == table.end()) {
                Log::Warning(fmt::format(
                    "MissionsManager:: Load - missionProgressState {0} not found in config. Action: check "
                    "if the mission has been removed in the configuration.",
                    state.Id));
                continue;
            }
            loaded.push_back(handler_->CreateMissionController(
                *row, std::make_shared<MissionProgressState>(state), DateTime(), DateTime(), 1, 1));
        }
    } catch (...) {
        Log::Exception(std::current_exception());
        Log::Warning("Couldn't load missions state. Action: reset missions state.");
        return {};
    }
    return loaded;
}

// The task is reset first, so it holds a value exactly when the method returns true. The popup is
// opened before the renewal, and the method returns without waiting; the caller decides whether to
// await the task.
bool MissionsManager::TryShowMissionsUnlockedPopup(
    std::optional<Engine::Task<UnlockPopup::Result>>& popupTask) {
    popupTask.reset();
    if (!AreMissionsAvailable() || UnlockPopup::HasBeenDisplayed(UNLOCK_POPUP_NAME))
        return false;
    auto* popup = UIManager::AddPopup<UnlockPopup>(UNLOCK_POPUP_NAME);
    popupTask = popup->OpenAndWaitClose(UnlockPopup::Mode::OnlyCloseButton);
    UpdateMissions();
    return true;
}

// Waits until the popup is closed, or finishes at once when it is not due.
Engine::Task<void> MissionsManager::ShowMissionsUnlockedPopupIfDue() {
    std::optional<Engine::Task<UnlockPopup::Result>> popup;
    if (TryShowMissionsUnlockedPopup(popup) && popup)
        co_await *popup;
}

bool MissionsManager::HasNotificationsOnScreen() {
    return MissionNotificationView::HasNotificationsOnScreen();
}

// Debounced, so a burst of progress updates ends in one write. Use InternalSave where the write
// must not wait.
void MissionsManager::Save() { save_(); }

// Writes the progress of the live missions together with the counters and event state, so that
// Load can restore the three as one. A failure is logged and the state stays in memory for the
// next save.
void MissionsManager::InternalSave() {
    Log::Info(fmt::format("Saving {0} missions...", live_.size()));
    MissionsSaveState state;
    for (const auto& controller : live_)
        state.MissionProgressStates.push_back(controller->State());
    state.Counters = counters_;
    state.EventState = eventState_;
    try {
        SaveManager::SetString(MISSIONS_STATE_SAVE_KEY,
                               SaveManager::SerializerSettingsOfRecords().Serialize(state));
        SaveManager::Save();
    } catch (...) {
        Log::Exception(
            Engine::Exception("MissionsManager:: Fail to save the missions", std::current_exception()));
    }
}

// Reports a status once: the controller remembers the last one tracked, so repeated updates and
// renewals do not count it again. Completed, claimed and expired are the statuses that count.
void MissionsManager::TrackIfNeeded(MissionController& controller) {
    const auto status = controller.Status();
    if (status == controller.LastTrackedStatus())
        return;
    const auto kind = controller.Config().durationType;
    switch (status) {
        case MissionStatus::Completed: {
            // Raised before the parameters are filled in, so the totals sent include this mission:
            // the first daily completion reports 1.
            ++counters_.Completed(kind);
            auto parameters = controller.GetTrackingParameters();
            parameters["daily_missions_completed_so_far"] =
                static_cast<std::int64_t>(counters_.DailyCompletedTotal);
            parameters["weekly_missions_completed_so_far"] =
                static_cast<std::int64_t>(counters_.WeeklyCompletedTotal);
            parameters["event_missions_completed_so_far"] =
                static_cast<std::int64_t>(counters_.EventCompletedTotal);
            AnalyticsManager::TrackDesignEvent("mission_completed", parameters);
            break;
        }
        case MissionStatus::Claimed:
            AnalyticsManager::TrackDesignEvent("mission_claimed", controller.GetTrackingParameters());
            ++counters_.Claimed(kind);
            break;
        case MissionStatus::Expired:
            AnalyticsManager::TrackDesignEvent("mission_expired", controller.GetTrackingParameters());
            ++counters_.Expired(kind);
            break;
        default:
            // Leaves the remembered status untouched, so passing through an untracked status does
            // not mark anything as reported.
            return;
    }
    controller.MarkStatusAsTracked();
}

// Stored under the controller's address, so listening again to the same controller replaces its
// subscription instead of adding a second. The entry has to be erased when the controller leaves,
// or the key would outlive it.
void MissionsManager::Listen(const std::shared_ptr<MissionController>& controller) {
    MissionController* key = controller.get();
    subscriptions_[key] =
        controller->Updated().Subscribe([this](MissionController* c) { OnControllerUpdated(c); });
}

// Erasing the entry destroys the subscription, which ends it; erasing an address that is not there
// does nothing.
void MissionsManager::StopListening(MissionController& controller) { subscriptions_.erase(&controller); }

// Turns the raw pointer from the event into shared ownership, or null when the controller is no
// longer in the live list.
std::shared_ptr<MissionController> MissionsManager::Find(MissionController* controller) const {
    auto it = std::find_if(live_.begin(), live_.end(), [&](const auto& c) { return c.get() == controller; });
    return it == live_.end() ? nullptr : *it;
}

// Handles a change in one live mission: it tracks the status, then either renews the list, if the
// mission has left the screen, or decides on a toast and asks for a save.
void MissionsManager::OnControllerUpdated(MissionController* raw) {
    // Keeps the controller alive through a renewal that drops it.
    const auto controller = Find(raw);
    if (!controller)
        return;
    TrackIfNeeded(*controller);
    const auto status = controller->Status();
    if (!controller->IsVisibleInUI()) {
        // A claim is written at once: the reward was granted, a closed app must not grant it again.
        if (status == MissionStatus::Claimed)
            InternalSave();
        // The mission has left the visible list, so its place can be refilled; the renewal also
        // asks for the save.
        UpdateMissions();
        return;
    }
    if (status == MissionStatus::JustProgressed ||
        (status == MissionStatus::Completed && !controller->HasSeenProgress())) {
        // An unseen completion shows a toast whatever the step. Plain progress is measured from
        // the value last seen: with 10 seen and a step of 5, 14 shows nothing and 15 does. The
        // seen value does not move in between, so small gains add up.
        const bool notify = status != MissionStatus::JustProgressed ||
                            controller->GetValue() - controller->GetPreviousSeenValue() >=
                                handler_->GetMinStepToShowNotification(controller->Config());
        if (notify) {
            const auto& config = controller->Config();
            // Counted just before the progress is marked as seen. The test above lets a completion
            // through only while unseen, so that mark is what keeps a later update from counting
            // it twice and raising the multipliers too far.
            if (status == MissionStatus::Completed && config.durationType == DurationType::Event &&
                eventState_.IdToCompletedCount.contains(config.id))
                ++eventState_.IdToCompletedCount[config.id];
            controller->MarkProgressSeen();
            MissionNotificationView::CreateAndQueue(controller);
        }
    }
    // Progress below the toast step is saved too, so that it outlives a closed app.
    Save();
}

} // namespace Quorvanel::Common
