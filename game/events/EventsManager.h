#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "framework/configs/Bound.h"
#include "framework/rewards/GrantRecord.h"
#include "framework/rewards/Reward.h"
#include "framework/server/Request.h"
#include "framework/timing/DateTime.h"
#include "game/events/CurrentEventInformation.h"
#include "game/events/EventConfig.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// One offer of the event shop: a stage reward bought with event points.
struct PlayerEventReward {
    std::string EventId;
    int StageIndex = 0;
    Common::Reward Reward;
    int Cost = 0;
    int Used = 0;
    int Max = 0;
    bool Unlocked = false;
};

// The yearly collective events: the calendar from "eventsConfig" (recomputed at every query from
// the configs and the clock, always in UTC), the server's state of the current and last seen
// editions, joining, event points, the joined history and the event shop. Editions are named
// "{config Id}_{UTC year of the first day}". Main thread only; static.
class EventsManager {
public:
    static constexpr const char* REMOTE_CONFIG_KEY = "eventsConfig";
    static constexpr const char* ENABLED_REMOTE_KEY = "eventsEnabled";
    static constexpr const char* DAYS_BEFORE_ANNOUNCE_REMOTE_KEY = "daysBeforeAnnounceIncomingEvents";
    static constexpr Common::Bound<int> DAYS_BEFORE_ANNOUNCE{DAYS_BEFORE_ANNOUNCE_REMOTE_KEY, 7, 0, 365};
    static constexpr const char* JOINED_SAVE_KEY = "eventsJoined";
    static constexpr const char* PROGRESSION_SAVE_KEY = "eventsProgression";
    static constexpr const char* PURCHASES_SAVE_KEY = "eventsPurchases";
    // The event shop's purchases paid, by purchase key and rank.
    static constexpr Common::GrantKind EVENT_SHOP_GRANTS{"grantedEventShopPurchases", 300};
    static constexpr const char* LAST_REGISTERED_SAVE_KEY = "lastRegisteredCurrentEvent";
    static constexpr const char* EVENTS_PATH = "/events";
    static constexpr const char* PARTICIPANTS_PATH = "/events/participants";

    struct IncomingEvent {
        std::string IDWithoutYear;
        Common::DateTime StartDate; // UTC
    };
    struct EventIDAndUnlockableRewards {
        std::string IDWithoutYear;
        std::vector<Common::Reward> UnlockableRewards; // the stage rewards of type AVATAR or DICE_SKIN
    };
    using InfoResult = Common::Request::Result<std::optional<CurrentEventInformation>>;

    // ---- configuration and calendar -----------------------------------------------------------
    static bool IsEnabled();
    // Events unlock together with the missions.
    static bool IsEnabledAndUnlocked();
    static int DaysBeforeAnnounceIncomingEvents();
    // The start-up step: Initialize when events are enabled, else nothing. A failing first refresh
    // is logged and leaves the start-up going: the state is fetched again when a screen asks.
    static Engine::Task<void> LoadStep();
    // Keeps the valid configs (a config whose start day cannot be read is skipped with a warning);
    // with an override, no server call is made.
    static Engine::Task<void> Initialize(std::optional<std::vector<EventConfig>> overrideEventsConfig = {});
    static const std::optional<std::vector<EventConfig>>& Configs();

    static std::optional<EventConfig> CurrentEventConfig();
    static std::optional<EventConfig> IncomingEventConfig();
    static std::optional<std::string> CurrentEventId();
    static std::optional<std::string> IncomingEventId();
    static std::optional<Common::DateTime> CurrentEventStartTime();
    static std::optional<Common::DateTime> CurrentEventEndTime();
    static std::optional<Common::DateTime> IncomingEventStartTime();
    static std::optional<int> CurrentEventEntryFee();
    static std::optional<IncomingEvent> GetIncomingEvent();

    static std::string RemoveYearOnEventID(const std::string& id);
    static std::vector<std::string> GetEventIDs();
    static bool TryGetConfigFromEventID(const std::optional<std::string>& eventID, EventConfig& config);
    static bool TryGetStartDayAndMonth(const std::string& idWithoutYear, int& day, int& month);

    static void SetLastRegisteredCurrentEvent();
    static bool TryGetLastRegisteredCurrentEvent(EventConfig& config);

    // ---- server state and participation -------------------------------------------------------
    static Engine::Task<void> RefreshLastEventInfos();
    static const InfoResult& LastCurrentEventInfoResult();
    static const std::optional<CurrentEventInformation>& LastPreviousSeenEventInfo();
    static Engine::Task<InfoResult> GetCurrentEventInformation();
    static Engine::Task<bool> JoinCurrentEvent();
    static void SaveCurrentEventAsJoined();
    static bool IsCurrentEventJoined();
    // Counts the points for the current edition; the server gets them with the next post that
    // succeeds (see PendingEventPoints). PointsAdded is raised at once.
    static void AddPoints(int points);
    static Engine::EventSource<int>& PointsAdded();

    static std::optional<EventPreviousSeenProgressionSave> PreviousSeenProgression();
    static void SetPreviousSeenProgression(
        const std::optional<EventPreviousSeenProgressionSave>& progression);

    // ---- joined history -------------------------------------------------------------------------
    static std::vector<std::string> GetJoinedEventIDs();
    static void ForceAddJoinedEvent(const std::string& eventID);
    static std::vector<EventIDAndUnlockableRewards> GetJoinedEventsInOrder();
    static bool TryGetEventIDAndUnlockableRewards(const std::string& eventIDWithoutYear,
                                                  EventIDAndUnlockableRewards& record);
    // A bare id matches any edition of the event, an id with a year that edition only; an empty
    // id matches nothing.
    static bool HasJoinedEvent(const std::string& eventID);
    // False while events are off or no config is loaded.
    static bool HasJoinedAllEventsOnce();

    // ---- event shop ---------------------------------------------------------------------------
    static std::vector<PlayerEventReward> GetCurrentEventRewards(
        const std::optional<CurrentEventInformation>& info, bool unlockedOnly);
    static Engine::Task<std::vector<PlayerEventReward>> GetCurrentEventRewards(bool unlockedOnly);
    static int GetNPurchasesForReward(const std::string& eventId, int stageIndex,
                                      const std::string& rewardId);
    // Refused while the count (0 before the first purchase) is not below Max.
    static Engine::Task<bool> PurchaseReward(PlayerEventReward offer);

    // Settles a seen edition that has ended: once per edition, true when its ended popup was opened.
    static Engine::Task<bool> TryDisplayEndedEvent(Engine::CancellationToken cancellationToken = {});
    static bool DebugAnimFrom0() { return false; }

    static void ResetForTests();

private:
    static Common::DateTime NowUtc();
    static std::optional<std::string> CurrentEventIdIfJoinable();
    static std::vector<Common::Reward> UnlockableRewardsOf(const EventConfig& config);
    static std::string PurchaseKey(const std::string& eventId, int stageIndex, const std::string& rewardId);
};

} // namespace Quorvanel::Zolto
