/*
 * Runs the timed events: which edition is on, what the server says of it, whether the player
 * joined, and what they bought in its shop. Configs are read from the remote config, filtered, and
 * kept in one State together with the last server answers; calendar queries compute from those
 * configs at each call. RefreshLastEventInfos fills the answers, and most readers then use the
 * stored copy without waiting. Joined ids, seen progression and purchase counts live in the save.
 * Configs must be loaded first, as nothing counts as running without them.
 */
#include "game/events/EventsManager.h"

#include "engine/core/ServiceResets.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/missions/MissionsManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "game/app/Consumable.h"
#include "game/app/ZoltoServer.h"
#include "game/events/EventPopups.h"
#include "game/events/EventServerJson.h"
#include "game/events/PendingEventPoints.h"
#include "game/leagues/LeagueServerText.h"
#include "platform/AppInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace Quorvanel::Zolto {

namespace {

using Common::DateTime;
using Inventory = Common::ConsumablesManager<Consumable>;
using Purchases = std::map<std::string, int>;

constexpr const char* NO_EVENT_WARNING =
    "No event is currently running. Action: check if an event is running before calling this method.";
constexpr const char* NOT_LOADED_WARNING =
    "Events config is not loaded. Action: call LoadConfig() before calling this method.";
constexpr const char* EVENT_ID_PARAM = "event_param_id";
constexpr const char* EVENT_SHOP_ADS_CONTEXT = "event_shop";

// The state shared by all the static methods. Empty configs mean "not loaded", which differs from
// a loaded list with no events. lastCurrentEventInfo holds either an error, an edition, or neither
// when no event runs.
struct State {
    std::optional<std::vector<EventConfig>> configs;
    EventsManager::InfoResult lastCurrentEventInfo;
    std::optional<CurrentEventInformation> lastPreviousSeenEventInfo;
    Engine::Event<int> pointsAdded;
};

// Declared ahead because TheState registers it and its body calls TheState in turn.
void ResetState();

State& TheState() {
    static State state;
    // A function-local static runs its initializer once, so the reset is registered at the first
    // use of the state and not again.
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&ResetState);
    return state;
}

// pointsAdded is left as it is, so those who subscribed stay subscribed after a reset.
void ResetState() {
    auto& state = TheState();
    state.configs.reset();
    state.lastCurrentEventInfo = {};
    state.lastPreviousSeenEventInfo.reset();
    PendingEventPoints::ResetForTests();
}

constexpr const char* CONFIG_ENTRIES = "eventsConfig/[]";

// The config's calendar answers now: its edition's dates are representable.
bool CalendarAnswers(const EventConfig& config) {
    // The date itself is thrown away; the call is made to see whether it throws, so that the
    // calendar queries later need no handling of their own.
    try {
        (void)config.CurrentOrNextEndDate(Common::DateTimeNowProvider::GetNow()().ToUniversalTime());
        return true;
    } catch (const std::exception& failure) {
        Common::Log::Warning("The event " + config.Id + " is skipped: its calendar cannot be computed (" +
                             failure.what() + ")");
        return false;
    }
}

// The configs every calendar query can use: a readable start day, numbers within their bounds and
// representable edition dates; a stage with a number outside its bounds is left out of its event.
std::vector<EventConfig> ValidConfigs(std::vector<EventConfig> configs) {
    using Common::BoundedReader;
    std::erase_if(configs, [](EventConfig& config) {
        // A bad stage costs the event that stage alone, while a bad duration or entry fee below
        // drops the whole event.
        std::erase_if(config.Stages, [](const EventStageConfig& stage) {
            constexpr const char* STAGES = "eventsConfig/[]/Stages/[]";
            return !BoundedReader::Keeps(stage.PointsToReach, EventStageConfig::POINTS_TO_REACH, STAGES) ||
                   !BoundedReader::Keeps(stage.NBuyableOccurenceInShop, EventStageConfig::BUYABLE_OCCURENCES,
                                         STAGES) ||
                   !BoundedReader::Keeps(stage.PriceInEventShop, EventStageConfig::PRICE, STAGES);
        });
        if (!BoundedReader::Keeps(config.DurationInDays, EventConfig::DURATION_IN_DAYS, CONFIG_ENTRIES) ||
            !BoundedReader::Keeps(config.EntryFeeInCoins, EventConfig::ENTRY_FEE, CONFIG_ENTRIES))
            return true;
        if (!config.IsValid()) {
            Common::Log::Warning("The event " + config.Id + " is skipped: its start day \"" +
                                 config.DayToStart + "\" or its duration cannot be used");
            return true;
        }
        // Comes last, so dates are computed only for configs whose numbers and start day have
        // already passed.
        return !CalendarAnswers(config);
    });
    return configs;
}

// The remote list of events, each entry that does not read left out; none when the text is no list.
std::vector<EventConfig> RemoteConfigs() {
    nlohmann::json list;
    try {
        list =
            EventServerJson::Parse(Common::RemoteConfigManager::GetString(EventsManager::REMOTE_CONFIG_KEY));
    } catch (const std::exception& failure) {
        // The parse failure is wrapped, so the log shows what to do about it along with the
        // original cause. The empty list returned makes the configs count as loaded with no
        // events.
        Common::Log::Exception(
            Engine::Exception("Fail to read \"eventsConfig\", no event is configured. Action: fix the list "
                              "in the remote config",
                              std::current_exception()));
        return {};
    }
    // A JSON null is accepted without an error, as a config that simply lists nothing.
    if (!list.is_array() && !list.is_null())
        Common::Log::Error(
            "\"eventsConfig\" is not a list, no event is configured. Action: fix the remote config");
    return Common::BoundedReader::Records<EventConfig>(list, CONFIG_ENTRIES);
}

// The pointer leads into the stored configs and dies when LoadStep, Initialize or a reset replaces
// them, so use it at once and do not keep it across a co_await. If two configs share an id, the
// first is found.
const EventConfig* FindConfig(const std::string& idWithoutYear) {
    const auto& configs = TheState().configs;
    if (!configs)
        return nullptr;
    const auto found = std::find_if(configs->begin(), configs->end(),
                                    [&](const EventConfig& config) { return config.Id == idWithoutYear; });
    return found == configs->end() ? nullptr : &*found;
}

// The result of the read is ignored: callers treat a list that was never saved like one with no
// ids.
std::vector<std::string> SavedJoinedIds() {
    std::vector<std::string> ids;
    Common::SaveManager::TryGetArray(EventsManager::JOINED_SAVE_KEY, ids);
    return ids;
}

Purchases SavedPurchases() {
    Purchases purchases;
    Common::SaveManager::TryGetObject(EventsManager::PURCHASES_SAVE_KEY, purchases);
    return purchases;
}

void TrackEvent(const char* name, const std::string& eventId) {
    Common::AnalyticsManager::LogEvent(name, Common::AnalyticsParameters{{EVENT_ID_PARAM, eventId}});
}

ApiRequest Get(std::string path) {
    ApiRequest request;
    request.method = "GET";
    request.path = std::move(path);
    return request;
}

void WarnFetchFailed(const Common::Error& error) {
    Common::Log::Warning("Failed to fetch event information: " + error.message);
}

} // namespace

// ---- configuration and calendar -----------------------------------------------------------------

bool EventsManager::IsEnabled() { return Common::RemoteConfigManager::GetBool(ENABLED_REMOTE_KEY); }

bool EventsManager::IsEnabledAndUnlocked() {
    return IsEnabled() && Common::MissionsManager::Instance().AreMissionsAvailable();
}

int EventsManager::DaysBeforeAnnounceIncomingEvents() {
    return Common::BoundedReader::GetInt(DAYS_BEFORE_ANNOUNCE);
}

// The configs are set before the refresh, which needs them to find the running edition and flush
// its points. With events disabled the configs stay unset. A failed refresh is logged and
// swallowed, so it does not fail the step that awaits this.
Engine::Task<void> EventsManager::LoadStep() {
    if (!IsEnabled())
        co_return;
    TheState().configs = ValidConfigs(RemoteConfigs());
    try {
        co_await RefreshLastEventInfos();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

// Given configs go through the same filter as remote ones, but no server request follows. Without
// them this works like LoadStep, except that it does not check IsEnabled and lets a refresh
// exception reach the caller.
Engine::Task<void> EventsManager::Initialize(std::optional<std::vector<EventConfig>> overrideEventsConfig) {
    if (overrideEventsConfig) {
        TheState().configs = ValidConfigs(std::move(*overrideEventsConfig));
        co_return;
    }
    TheState().configs = ValidConfigs(RemoteConfigs());
    co_await RefreshLastEventInfos();
}

const std::optional<std::vector<EventConfig>>& EventsManager::Configs() { return TheState().configs; }

DateTime EventsManager::NowUtc() { return Common::DateTimeNowProvider::GetNow()().ToUniversalTime(); }

std::optional<EventConfig> EventsManager::CurrentEventConfig() {
    const auto& configs = TheState().configs;
    if (!configs) {
        Common::Log::Warning(NOT_LOADED_WARNING);
        return std::nullopt;
    }
    const DateTime now = NowUtc();
    for (const auto& config : *configs) {
        // Both ends are inclusive, so an edition still counts as current at the exact instant of
        // its end. When editions overlap, the first in the config list wins.
        if (config.CurrentOrNextStartDate(now) <= now && config.CurrentOrNextEndDate(now) >= now)
            return config;
    }
    return std::nullopt;
}

std::optional<EventConfig> EventsManager::IncomingEventConfig() {
    const auto& configs = TheState().configs;
    if (!configs) {
        Common::Log::Warning(NOT_LOADED_WARNING);
        return std::nullopt;
    }
    const DateTime now = NowUtc();
    std::optional<EventConfig> earliest;
    for (const auto& config : *configs) {
        const DateTime start = config.CurrentOrNextStartDate(now);
        // A running event answers with the start of its current edition, which is not after now,
        // so it is passed over. With starts in 9, 4 and 4 days, the second config is kept: the
        // strict comparison leaves ties to the earlier entry.
        if (start > now && (!earliest || start < earliest->CurrentOrNextStartDate(now)))
            earliest = config;
    }
    return earliest;
}

std::optional<std::string> EventsManager::CurrentEventId() {
    const auto config = CurrentEventConfig();
    return config ? std::optional(config->EditionId(NowUtc())) : std::nullopt;
}

std::optional<std::string> EventsManager::IncomingEventId() {
    const auto config = IncomingEventConfig();
    return config ? std::optional(config->EditionId(NowUtc())) : std::nullopt;
}

std::optional<DateTime> EventsManager::CurrentEventStartTime() {
    const auto config = CurrentEventConfig();
    return config ? std::optional(config->CurrentOrNextStartDate(NowUtc())) : std::nullopt;
}

std::optional<DateTime> EventsManager::CurrentEventEndTime() {
    const auto config = CurrentEventConfig();
    return config ? std::optional(config->CurrentOrNextEndDate(NowUtc())) : std::nullopt;
}

std::optional<DateTime> EventsManager::IncomingEventStartTime() {
    const auto config = IncomingEventConfig();
    return config ? std::optional(config->CurrentOrNextStartDate(NowUtc())) : std::nullopt;
}

std::optional<int> EventsManager::CurrentEventEntryFee() {
    const auto config = CurrentEventConfig();
    return config ? std::optional(config->EntryFeeInCoins) : std::nullopt;
}

std::optional<EventsManager::IncomingEvent> EventsManager::GetIncomingEvent() {
    const auto config = IncomingEventConfig();
    if (!config)
        return std::nullopt;
    // Carries the bare config id, whereas IncomingEventId gives the id of the edition.
    return IncomingEvent{config->Id, config->CurrentOrNextStartDate(NowUtc())};
}

std::string EventsManager::RemoveYearOnEventID(const std::string& id) {
    constexpr std::size_t YEAR_SUFFIX_LENGTH = 5; // "_" and four digits
    // The cut goes by length alone: "Fair_1234" gives "Fair", while "Fair" has no '_' and comes
    // back unchanged. Saved joined ids are compared with config ids through this.
    if (id.find('_') == std::string::npos || id.size() < YEAR_SUFFIX_LENGTH)
        return id;
    return id.substr(0, id.size() - YEAR_SUFFIX_LENGTH);
}

std::vector<std::string> EventsManager::GetEventIDs() {
    std::vector<std::string> ids;
    if (const auto& configs = TheState().configs) {
        for (const auto& config : *configs)
            ids.push_back(config.Id);
    }
    return ids;
}

bool EventsManager::TryGetConfigFromEventID(const std::optional<std::string>& eventID, EventConfig& config) {
    // Reset first, so on failure the caller holds a default config and not what it passed in.
    config = EventConfig{};
    if (!eventID)
        return false;
    const auto* found = FindConfig(RemoveYearOnEventID(*eventID));
    if (found == nullptr)
        return false;
    config = *found;
    return true;
}

bool EventsManager::TryGetStartDayAndMonth(const std::string& idWithoutYear, int& day, int& month) {
    day = 0;
    month = 0;
    const auto* found = FindConfig(idWithoutYear);
    if (found == nullptr)
        return false;
    // Day and month are those of the UTC start, of the running edition if there is one and
    // otherwise of the next.
    const DateTime start = found->CurrentOrNextStartDate(NowUtc());
    day = start.Day();
    month = start.Month();
    return true;
}

void EventsManager::SetLastRegisteredCurrentEvent() {
    std::optional<EventConfig> current;
    if (Common::MissionsManager::Instance().AreMissionsAvailable())
        current = CurrentEventConfig();
    // A default config, whose Id is empty, is saved to mean "no current event";
    // TryGetLastRegisteredCurrentEvent reads an empty Id back that way.
    Common::SaveManager::SetObject(LAST_REGISTERED_SAVE_KEY, current.value_or(EventConfig{}));
}

// Works from the saved copy alone, so it can answer before the configs are loaded.
bool EventsManager::TryGetLastRegisteredCurrentEvent(EventConfig& config) {
    EventConfig saved;
    config = EventConfig{};
    if (!Common::SaveManager::TryGetObject(LAST_REGISTERED_SAVE_KEY, saved) || saved.Id.empty())
        return false;
    // The saved copy did not pass through ValidConfigs on this read, so it is checked again before
    // its dates are computed.
    if (!saved.IsValid()) {
        Common::Log::Warning("The saved current event " + saved.Id + " has an unreadable start day");
        return false;
    }
    const DateTime now = NowUtc();
    // The save may be old: an edition that has ended since, or whose next start is still ahead, is
    // not reported as current.
    if (saved.CurrentOrNextStartDate(now) > now || saved.CurrentOrNextEndDate(now) < now)
        return false;
    config = std::move(saved);
    return true;
}

// ---- server state and participation ------------------------------------------------------------

Engine::Task<void> EventsManager::RefreshLastEventInfos() {
    // Points waiting to be sent are handed over before the requests are built, under the running
    // edition's id. With no configs or no running edition they are left pending.
    if (const auto current = CurrentEventIdIfJoinable())
        PendingEventPoints::Flush(*current);
    std::vector<ApiRequest> requests;
    ApiRequest current = Get(EVENTS_PATH);
    current.OnSuccess = [](const ApiResponse& answer) {
        auto& result = TheState().lastCurrentEventInfo;
        try {
            const auto json = EventServerJson::Parse(answer.response);
            // A JSON null is a valid answer that means no event is running: it leaves neither an
            // error nor data. Error and data are replaced together, so an old edition never stays
            // beside a new error.
            result = {{}, json.is_null() ? std::nullopt : std::optional(json.get<CurrentEventInformation>())};
        } catch (...) {
            // The answer is quoted as an excerpt, so a long body does not fill the log. The data
            // is emptied too, unlike for the seen edition below, whose last good answer is kept.
            result = {Common::Error("Failed to parse \"" + LeagueServerText::Excerpt(answer.response) +
                                    "\" to CurrentEventInformation?"),
                      std::nullopt};
            Common::Log::Warning(result.error.message);
        }
    };
    current.OnError = [](const Common::Error& error) {
        TheState().lastCurrentEventInfo = {error, std::nullopt};
        WarnFetchFailed(error);
    };
    requests.push_back(std::move(current));
    // The edition last seen by the player is asked for as well, because TryDisplayEndedEvent needs
    // its final state once it is no longer the current one.
    const auto seen = PreviousSeenProgression();
    if (seen && !seen->EventID.empty()) {
        ApiRequest previous =
            Get(std::string(EVENTS_PATH) + "/" + LeagueServerText::PercentEncodeSegment(seen->EventID));
        previous.OnSuccess = [](const ApiResponse& answer) {
            try {
                TheState().lastPreviousSeenEventInfo =
                    EventServerJson::ParseAs<CurrentEventInformation>(answer.response);
            } catch (...) {
                Common::Log::Warning("Failed to parse the seen event \"" +
                                     LeagueServerText::Excerpt(answer.response) + "\"; the last one is kept");
            }
        };
        previous.OnError = &WarnFetchFailed;
        requests.push_back(std::move(previous));
    }
    // Both requests travel in one batch, and the handlers above store their answers in the state;
    // callers read it after awaiting this.
    co_await ZoltoServer::Batch(std::move(requests));
}

const EventsManager::InfoResult& EventsManager::LastCurrentEventInfoResult() {
    return TheState().lastCurrentEventInfo;
}

const std::optional<CurrentEventInformation>& EventsManager::LastPreviousSeenEventInfo() {
    return TheState().lastPreviousSeenEventInfo;
}

Engine::Task<EventsManager::InfoResult> EventsManager::GetCurrentEventInformation() {
    co_await RefreshLastEventInfos();
    const auto& result = TheState().lastCurrentEventInfo;
    // The server can know of a join that this save does not, so it is recorded here.
    // SaveCurrentEventAsJoined does nothing when the id is already saved.
    if (result.data && result.data->Joined)
        SaveCurrentEventAsJoined();
    co_return TheState().lastCurrentEventInfo;
}

std::optional<std::string> EventsManager::CurrentEventIdIfJoinable() {
    // The configs are tested first so that a call before loading returns none quietly instead of
    // logging the not-loaded warning.
    return TheState().configs ? CurrentEventId() : std::nullopt;
}

// Checks the coins locally, asks the server to join, and takes the fee only after the server has
// said yes, so a refused or failed request costs nothing. False covers every way of not joining;
// the log tells them apart.
Engine::Task<bool> EventsManager::JoinCurrentEvent() {
    const auto config = CurrentEventConfig();
    if (!config) {
        Common::Log::Warning(NO_EVENT_WARNING);
        co_return false;
    }
    // A fee below 1 means free entry, and the balance is not looked at. With a fee of 100, a
    // player with 99 coins stops here before any request is sent.
    if (config->EntryFeeInCoins >= 1 && Inventory::GetAmount(Consumable::Coin) < config->EntryFeeInCoins) {
        Common::Log::Warning("User does not have enough coins to join the event");
        co_return false;
    }
    std::optional<JoinResponse> response;
    ApiRequest request;
    request.method = "POST";
    request.path = PARTICIPANTS_PATH;
    // Captures response by reference, which holds because this coroutine awaits the batch and its
    // frame outlives the handler.
    request.OnSuccess = [&response](const ApiResponse& answer) {
        try {
            response = EventServerJson::ParseAs<JoinResponse>(answer.response);
        } catch (...) {
            Common::Log::Warning("Failed to join event: the answer \"" +
                                 LeagueServerText::Excerpt(answer.response) + "\" cannot be read");
        }
    };
    request.OnError = [](const Common::Error& error) {
        Common::Log::Warning("Failed to join event: " + error.message);
    };
    co_await ZoltoServer::Batch(std::move(request));
    if (!response || !response->Success)
        co_return false;
    // The amount taken is the one in the server's answer, which can differ from the fee in the
    // config checked above.
    if (response->EntryFeeInCoins >= 1)
        Inventory::TryRemove(Consumable::Coin, response->EntryFeeInCoins, Common::SinkType::Other,
                             "event_join");
    SaveCurrentEventAsJoined();
    co_return true;
}

void EventsManager::SaveCurrentEventAsJoined() {
    const auto current = CurrentEventId();
    if (!current)
        return;
    std::vector<std::string> joined = SavedJoinedIds();
    // The early return keeps what follows to once per edition: the analytics event, the save and
    // the mission update. Both joining and every later fetch of a joined edition come through
    // here.
    if (std::find(joined.begin(), joined.end(), *current) != joined.end())
        return;
    joined.push_back(*current);
    TrackEvent("eventJoin", *current);
    Common::SaveManager::SetArray(JOINED_SAVE_KEY, joined);
    // Written out before the missions are updated, so the join is already saved when they react to
    // it.
    Common::SaveManager::Save();
    Common::MissionsManager::Instance().UpdateMissions();
}

bool EventsManager::IsCurrentEventJoined() {
    // Testing the configs here avoids the not-loaded warning, so this can be asked at any time. It
    // reads the save, not the server.
    if (!IsEnabled() || !TheState().configs)
        return false;
    const auto current = CurrentEventId();
    if (!current)
        return false;
    const auto joined = SavedJoinedIds();
    return std::find(joined.begin(), joined.end(), *current) != joined.end();
}

void EventsManager::AddPoints(int points) {
    const auto current = CurrentEventIdIfJoinable();
    if (!current) {
        Common::Log::Warning(NO_EVENT_WARNING);
        return;
    }
    PendingEventPoints::Add(*current, points);
    // Raised after the points are recorded, so a listener that reads the pending points finds them
    // included. With no running edition neither step happens and the points are dropped with a
    // warning.
    TheState().pointsAdded.Invoke(points);
}

Engine::EventSource<int>& EventsManager::PointsAdded() { return TheState().pointsAdded; }

std::optional<EventPreviousSeenProgressionSave> EventsManager::PreviousSeenProgression() {
    const std::string text = Common::SaveManager::GetString(PROGRESSION_SAVE_KEY);
    EventPreviousSeenProgressionSave saved;
    // SetPreviousSeenProgression stores the text "null" for no progression, so it is recognised
    // before the save is read as an object. Otherwise a cleared progression could pass for a
    // default one.
    if (text == "null" || !Common::SaveManager::TryGetObject(PROGRESSION_SAVE_KEY, saved))
        return std::nullopt;
    return saved;
}

void EventsManager::SetPreviousSeenProgression(
    const std::optional<EventPreviousSeenProgressionSave>& progression) {
    if (progression)
        Common::SaveManager::SetObject(PROGRESSION_SAVE_KEY, *progression);
    else
        Common::SaveManager::SetString(PROGRESSION_SAVE_KEY, "null");
}

// ---- joined history -----------------------------------------------------------------------------

std::vector<std::string> EventsManager::GetJoinedEventIDs() {
    auto ids = SavedJoinedIds();
    std::erase_if(ids, [](const std::string& id) { return id.empty(); });
    return ids;
}

// Adds the id as given, without checking it against the configs. Unlike SaveCurrentEventAsJoined
// it tracks nothing, does not call Save and does not update the missions.
void EventsManager::ForceAddJoinedEvent(const std::string& eventID) {
    auto joined = SavedJoinedIds();
    if (std::find(joined.begin(), joined.end(), eventID) != joined.end())
        return;
    joined.push_back(eventID);
    Common::SaveManager::SetArray(JOINED_SAVE_KEY, joined);
}

std::vector<Common::Reward> EventsManager::UnlockableRewardsOf(const EventConfig& config) {
    std::vector<Common::Reward> rewards;
    for (const auto& stage : config.Stages) {
        // Rewards keep the order of the stages, and a reward offered by two stages appears twice.
        // An exception from parsing is left to TryGetEventIDAndUnlockableRewards.
        auto reward = Common::RewardsManager::Instance().ParseReward(stage.RewardId);
        if (reward.type == "AVATAR" || reward.type == "DICE_SKIN")
            rewards.push_back(std::move(reward));
    }
    return rewards;
}

// Gives one record per event however many editions were joined, ordered by the latest join. Saved
// ids A_1111, B_1111, A_2222 give B, then A. An event no longer in the configs is left out with a
// warning.
std::vector<EventsManager::EventIDAndUnlockableRewards> EventsManager::GetJoinedEventsInOrder() {
    std::vector<std::string> bareIds;
    for (const auto& id : GetJoinedEventIDs()) {
        const std::string bare = RemoveYearOnEventID(id);
        std::erase(bareIds, bare); // the last occurrence gives the place
        bareIds.push_back(bare);
    }
    std::vector<EventIDAndUnlockableRewards> records;
    for (const auto& bare : bareIds) {
        EventIDAndUnlockableRewards record;
        if (TryGetEventIDAndUnlockableRewards(bare, record))
            records.push_back(std::move(record));
        else
            Common::Log::Warning("Fail to get rewards from joined event: " + bare);
    }
    return records;
}

bool EventsManager::TryGetEventIDAndUnlockableRewards(const std::string& eventIDWithoutYear,
                                                      EventIDAndUnlockableRewards& record) {
    record = {};
    const auto* config = FindConfig(eventIDWithoutYear);
    if (config == nullptr)
        return false;
    // One unreadable reward fails this event alone; the record is emptied again so that the caller
    // sees no half-filled result, and the other joined events still get theirs.
    try {
        record = {eventIDWithoutYear, UnlockableRewardsOf(*config)};
        return true;
    } catch (...) {
        Common::Log::Exception(std::current_exception());
        record = {};
        return false;
    }
}

bool EventsManager::HasJoinedEvent(const std::string& eventID) {
    if (eventID.empty())
        return false;
    // The id counts as that of an edition when cutting the suffix changes it. "Fair_1234" then
    // matches that edition alone, while "Fair" matches any joined edition of the event.
    const bool withYear = RemoveYearOnEventID(eventID) != eventID;
    const auto joined = GetJoinedEventIDs();
    return std::any_of(joined.begin(), joined.end(), [&](const std::string& saved) {
        return withYear ? saved == eventID : RemoveYearOnEventID(saved) == eventID;
    });
}

bool EventsManager::HasJoinedAllEventsOnce() {
    const auto& configs = TheState().configs;
    const auto joined = GetJoinedEventIDs();
    if (!IsEnabled() || !configs || joined.empty())
        return false;
    // Asks for each configured event whether some edition of it was joined. Joined events that are
    // no longer configured make no difference.
    return std::all_of(configs->begin(), configs->end(), [&](const EventConfig& config) {
        return std::any_of(joined.begin(), joined.end(),
                           [&](const std::string& id) { return RemoveYearOnEventID(id) == config.Id; });
    });
}

// ---- event shop ---------------------------------------------------------------------------------

std::string EventsManager::PurchaseKey(const std::string& eventId, int stageIndex,
                                       const std::string& rewardId) {
    // For event "Fair_1234", stage 2 and reward "R" this gives "Fair_1234_2_R". The key is stored
    // in the save and names the grants, so changing its format would lose the counts already
    // saved. The stage index keeps the same reward in two stages apart.
    return fmt::format("{}_{}_{}", eventId, stageIndex, rewardId);
}

std::vector<PlayerEventReward> EventsManager::GetCurrentEventRewards(
    const std::optional<CurrentEventInformation>& info, bool unlockedOnly) {
    std::vector<PlayerEventReward> offers;
    if (!info)
        return offers;
    for (std::size_t i = 0; i < info->EventStages.size(); ++i) {
        const auto& stage = info->EventStages[i];
        if (unlockedOnly && !stage.Completed())
            continue;
        // The index is the stage's place in the full list, not among the offers. If stages 0 and 2
        // are complete and 1 is not, the unlocked offers carry 0 and 2, and the purchase keys stay
        // the same when stage 1 completes.
        const int index = static_cast<int>(i);
        offers.push_back({info->EventId, index,
                          Common::RewardsManager::Instance().ParseReward(stage.Config.RewardId),
                          stage.Config.PriceInEventShop,
                          GetNPurchasesForReward(info->EventId, index, stage.Config.RewardId),
                          std::max(0, stage.Config.NBuyableOccurenceInShop), stage.Completed()});
    }
    return offers;
}

Engine::Task<std::vector<PlayerEventReward>> EventsManager::GetCurrentEventRewards(bool unlockedOnly) {
    const InfoResult result = co_await GetCurrentEventInformation();
    // After a failed fetch the list is empty, the same answer as when no event runs.
    if (result.error)
        co_return std::vector<PlayerEventReward>{};
    co_return GetCurrentEventRewards(result.data, unlockedOnly);
}

int EventsManager::GetNPurchasesForReward(const std::string& eventId, int stageIndex,
                                          const std::string& rewardId) {
    const auto purchases = SavedPurchases();
    const auto found = purchases.find(PurchaseKey(eventId, stageIndex, rewardId));
    // A negative count in the save reads as 0; PurchaseReward applies the same floor, so the offer
    // shown and the limit enforced agree.
    return found == purchases.end() ? 0 : std::max(0, found->second);
}

// The order matters: check the limit, take the points, record the purchase, then give the reward.
// Both refusals come before anything is changed. The offer is taken by value, so it lives through
// the awaits whatever the caller does with its own.
Engine::Task<bool> EventsManager::PurchaseReward(PlayerEventReward offer) {
    const std::string rewardId = offer.Reward.Id();
    // Must come out equal to the key GetCurrentEventRewards builds from the stage's RewardId, or
    // the offers would not show this purchase.
    const std::string key = PurchaseKey(offer.EventId, offer.StageIndex, rewardId);
    Purchases purchases = SavedPurchases();
    // contains is asked first because operator[] would insert a missing key.
    const int count = purchases.contains(key) ? std::max(0, purchases[key]) : 0;
    if (count >= offer.Max) {
        Common::Log::Warning("Player has already purchased the maximum amount of " + rewardId +
                             " for event " + offer.EventId);
        co_return false;
    }
    // A negative cost is raised to 0, so a purchase cannot ask to remove a negative amount.
    if (!Inventory::TryRemove(Consumable::EventPoint, std::max(0, offer.Cost), Common::SinkType::Other,
                              "event_shop_purchase")) {
        Common::Log::Warning(
            fmt::format("Player does not have enough event points to purchase {0} for event {1} {2} < {3}",
                        rewardId, offer.EventId, Inventory::GetAmount(Consumable::EventPoint), offer.Cost));
        co_return false;
    }
    purchases[key] = count + 1;
    Common::SaveManager::SetObject(PURCHASES_SAVE_KEY, purchases);
    const std::string sourceName = "event_shop_" + offer.EventId;
    auto& rewards = Common::RewardsManager::Instance();
    // Keyed by the purchase's rank, which is saved with it: each allowed purchase pays once.
    const Common::GrantKey cause{EVENT_SHOP_GRANTS, fmt::format("{0}#{1}", key, count + 1)};
    std::vector<Common::Reward> granted = rewards.GiveRewards({offer.Reward}, sourceName, cause);
    // In batch mode the display is skipped; the reward has been given by then, so the purchase
    // still succeeds.
    if (Platform::AppInfo::IsBatchMode())
        co_return true;
    auto display =
        rewards.Display(std::move(granted), EVENT_SHOP_ADS_CONTEXT, sourceName, false, nullptr, false);
    co_await display;
    co_return true;
}

// Shows the ended popup once the edition last seen by the player is no longer the current one. It
// decides from the stored answers without waiting for the server, and returns true only after the
// popup has been opened and closed.
Engine::Task<bool> EventsManager::TryDisplayEndedEvent(Engine::CancellationToken) {
    if (!IsEnabledAndUnlocked())
        co_return false;
    const auto seen = PreviousSeenProgression();
    if (!seen) {
        Common::Log::Info("PreviousSeenProgression is null");
        co_return false;
    }
    const auto& state = TheState();
    // Starts a refresh without awaiting it and declines for now, so that a later call can decide
    // from newer answers.
    const auto retry = [](const char* reason) {
        Common::Log::Info(reason);
        RefreshLastEventInfos().Forget();
        return false;
    };
    // After an error, missing data does not prove that the event is over, so nothing is shown.
    if (state.lastCurrentEventInfo.error)
        co_return retry("Error on getting currentInfo");
    if (!state.lastPreviousSeenEventInfo)
        co_return retry("Fail to get lastPreviousSeenEventInfo (request return null)");
    // The stored answer may belong to an edition seen earlier; its results must not be shown for
    // the one in the save.
    if (state.lastPreviousSeenEventInfo->EventId != seen->EventID)
        co_return retry("lastPreviousSeenEventInfo is oudated");
    if (state.lastCurrentEventInfo.data &&
        state.lastCurrentEventInfo.data->EventId == state.lastPreviousSeenEventInfo->EventId) {
        Common::Log::Info("CurrentEventInformation.EventID is the same than previousSeenProgression (" +
                          seen->EventID + ")");
        co_return false;
    }
    Common::Log::Info("Detect the end of event, displaying event ended popup...");
    // Cleared before the popup opens, so a second call during or after it finds no progression and
    // does not show it again. seen is a local copy and can still be used below.
    SetPreviousSeenProgression(std::nullopt);
    TrackEvent("eventEnd", seen->EventID);
    // OpenEnded takes its arguments by value, so a refresh that replaces the stored answer while
    // the popup is open does not change what it was given.
    co_await Common::Slot<EventPopups>::Get().OpenEnded(*state.lastPreviousSeenEventInfo, *seen);
    co_return true;
}

void EventsManager::ResetForTests() { ResetState(); }

} // namespace Quorvanel::Zolto
