/*
 * Takes game events, adds shared parameters and forwards them to the analytics, social and
 * attribution services. LogEvent is the hub: it first reports changed configuration names, checks
 * the event name and merges the parameters, then shows the event on the testers' overlay or, if
 * submission is active, passes it to the three sinks. User properties take a shorter path to the
 * analytics service and the crash reporter. Callbacks, contextual parameters and caches share one
 * in-memory state, while the submission and debug switches live in the save.
 */
#include "framework/analytics/AnalyticsManager.h"

#include "engine/core/ServiceResets.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "framework/analytics/AnalyticsManagerDebug.h"
#include "framework/analytics/EconomyAnalytics.h"
#include "framework/qa/QA.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "platform/CrashReporter.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/AttributionService.h"
#include "platform/analytics/SocialAppEvents.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Quorvanel::Common {

namespace Detail {
void ResetAnalyticsTrackers(); // the trackers' own state, in AnalyticsManagerTrackers.cpp
}

namespace {

#ifdef NDEBUG
// In a build with NDEBUG the overlay is off unless the save turns it on, and a failing popup
// lookup is logged. In other builds the overlay is on by default and such a failure passes without
// a log line.
constexpr bool DEBUG_BUILD = false;
#else
constexpr bool DEBUG_BUILD = true;
#endif

const char GLOBAL_CONTEXT = 0; // its address is the key of the global contextual set

// What the pipeline remembers between events. ResetForTests assigns a fresh value, which drops the
// callbacks, the caches and the reset subscription together.
struct PipelineState {
    // The front entry has to remain the global set, because ClearContextualParameters() empties
    // front() without searching for it. The order also sets priority, since Merge lets later
    // entries overwrite earlier ones.
    std::vector<std::pair<const void*, AnalyticsParameters>> contextualParameters{{&GLOBAL_CONTEXT, {}}};
    AnalyticsManager::GlobalParametersFunction getGlobalParameters;
    AnalyticsManager::TopPopupFunction topPopup;
    AnalyticsManager::ConfigurationNamesFunction configurationNames;
    // Holds the joined text of the names last reported, not a hash. It is empty before the first
    // report, so the first set of names always counts as changed.
    std::optional<std::string> lastConfigurationsHash;
    // The last value sent for each user property name, so unchanged counts are not sent again.
    std::map<std::string, std::string> gamesCompletedCache;
    Engine::Subscription resetSubscription;
    // A weak reference, because the scene object can be destroyed independently; ShowOnOverlay
    // then makes another.
    Engine::WeakRef<AnalyticsManagerDebug> overlay;
};

// The state is built on first use, and the second static registers its reset exactly once.
PipelineState& State() {
    static PipelineState state;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&AnalyticsManager::ResetForTests);
    return state;
}

// This table only renames. An event without an entry still goes to the social network under its
// own name.
const std::map<std::string, std::string>& SocialEventNames() {
    using S = AnalyticsManager::Standard;
    static const std::map<std::string, std::string> names = {
        {S::TutorialComplete, "fb_mobile_tutorial_completion"},
        {S::LevelUp, "fb_mobile_level_achieved"},
        {S::UnlockAchievement, "fb_mobile_achievement_unlocked"},
        {S::SpendVirtualCurrency, "fb_mobile_spent_credits"}};
    return names;
}

const std::map<std::string, std::string>& SocialParameterNames() {
    using S = AnalyticsManager::Standard;
    static const std::map<std::string, std::string> names = {{S::Content, "fb_content_id"},
                                                             {S::ContentType, "fb_content_type"},
                                                             {S::Currency, "fb_currency"},
                                                             {S::Level, "fb_level"},
                                                             {S::Success, "fb_success"}};
    return names;
}

// Unlike the social table, this one also selects: SendToAttribution drops an event that has no
// entry here.
const std::map<std::string, std::string>& AttributionEventNames() {
    using S = AnalyticsManager::Standard;
    static const std::map<std::string, std::string> names = [] {
        std::map<std::string, std::string> table = {{S::TutorialComplete, "af_tutorial_completion"},
                                                    {S::LevelUp, "af_level_achieved"},
                                                    {S::LevelEnd, "af_level_end"},
                                                    {S::UnlockAchievement, "af_achievement_unlocked"},
                                                    {S::AdImpression, "af_ad_view"}};
        // Adds ten entries, from game_10_played to game_100_played. A name between the steps, such
        // as game_15_played, has no entry and is not sent to attribution.
        for (int count = 10; count <= 100; count += 10)
            table["game_" + std::to_string(count) + "_played"] =
                "af_game_" + std::to_string(count) + "_played";
        return table;
    }();
    return names;
}

const std::map<std::string, std::string>& AttributionParameterNames() {
    using S = AnalyticsManager::Standard;
    static const std::map<std::string, std::string> names = {{S::Content, "af_content_id"},
                                                             {S::ContentType, "af_content_type"},
                                                             {S::Level, "af_level"},
                                                             {S::Success, "af_success"},
                                                             {S::AdFormat, "af_adrev_ad_type"}};
    return names;
}

// A name without an entry comes back unchanged, so custom parameters keep their own names.
std::string Mapped(const std::map<std::string, std::string>& table, const std::string& name) {
    auto found = table.find(name);
    return found == table.end() ? name : found->second;
}

// Text stays text; a number equal to its integer part is an integer, any other a double.
Platform::AnalyticsParameterValue ToServiceValue(const AnalyticsValue& value) {
    if (auto* text = std::get_if<std::string>(&value))
        return *text;
    // Flags and null travel as integers: true becomes 1, false and null become 0.
    if (auto* flag = std::get_if<bool>(&value))
        return std::int64_t{*flag ? 1 : 0};
    if (auto* integer = std::get_if<std::int64_t>(&value))
        return *integer;
    if (std::holds_alternative<std::nullptr_t>(value))
        return std::int64_t{0};
    if (std::holds_alternative<DateTime>(value))
        return AnalyticsValueText(value);
    double number = std::holds_alternative<float>(value) ? static_cast<double>(std::get<float>(value))
                                                         : std::get<double>(value);
    // NaN and the infinities go out as text, which also keeps them away from the integer cast
    // below.
    if (!std::isfinite(number))
        return AnalyticsValueText(value);
    // The range is tested first because casting a double outside the 64-bit range is undefined;
    // 9.2e18 lies just below the limit of about 9.223e18. So 3.0 is sent as the integer 3, while
    // 3.5 and 1e19 stay doubles.
    if (number >= -9.2e18 && number <= 9.2e18 &&
        static_cast<double>(static_cast<std::int64_t>(number)) == number)
        return static_cast<std::int64_t>(number);
    return number;
}

// Reports the active configuration names as an event of their own, once for each change. Without
// an installed callback, or with no names, nothing is sent and the remembered text stays as it
// was.
void EmitConfigurationsIfDue() {
    if (!State().configurationNames)
        return;
    auto names = State().configurationNames();
    if (names.empty())
        return;
    // A key ab with the name control adds ", ab = control". The text is only compared with the
    // previous one, so the leading separator does no harm.
    std::string digest;
    for (const auto& [key, name] : names)
        digest += ", " + key + " = " + name;
    if (State().lastConfigurationsHash == digest)
        return;
    State().lastConfigurationsHash = digest;
    AnalyticsParameters parameters;
    for (const auto& [key, name] : names)
        parameters[key] = name;
    AnalyticsManager::LogEvent(AnalyticsManager::CONFIGURATIONS_EVENT_NAME, parameters);
}

// Copies the sources in rising priority: the global parameters, the contextual sets in list order,
// then the event's own. A later source overwrites an equal name, so a level given with the event
// beats one from a context. The screen and popup are added last and only where no source has named
// them.
AnalyticsParameters Merge(const std::string& eventName,
                          const std::optional<AnalyticsParameters>& eventParameters) {
    AnalyticsParameters merged;
    auto copyIn = [&merged](const AnalyticsParameters& source) {
        for (const auto& [name, value] : source)
            merged[name] = value;
    };
    std::string lower = eventName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Advertising events skip the global and contextual parameters but still get their own, the
    // screen and the popup. The test ignores case, so AD_Shown is treated like ad_shown.
    if (!lower.starts_with("ad_")) {
        if (State().getGlobalParameters) {
            if (auto global = State().getGlobalParameters())
                copyIn(*global);
        }
        for (const auto& [context, parameters] : State().contextualParameters)
            copyIn(parameters);
    }
    if (eventParameters)
        copyIn(*eventParameters);
    if (merged.find(AnalyticsManager::SCREEN_CLASS_PARAM) == merged.end() &&
        !AnalyticsManager::LastScreenClass().empty()) {
        merged[AnalyticsManager::SCREEN_CLASS_PARAM] = AnalyticsManager::LastScreenClass();
    }
    if (merged.find(AnalyticsManager::POPUP_CLASS_PARAM) == merged.end() && State().topPopup) {
        // The lookup is a callback from outside this pipeline. If it throws a standard exception,
        // the event goes on without popup parameters instead of being lost.
        try {
            if (auto popup = State().topPopup()) {
                merged[AnalyticsManager::POPUP_CLASS_PARAM] = popup->first;
                // A popup without a name of its own is reported under its class name in both
                // parameters.
                merged[AnalyticsManager::POPUP_NAME_PARAM] =
                    popup->second.empty() ? popup->first : popup->second;
            }
        } catch (const std::exception& e) {
            if (!DEBUG_BUILD)
                Log::Exception(e);
        }
    }
    return merged;
}

// Only reports: no parameter is removed here and the event continues at any size. Testing the hard
// limit first makes a count beyond it an error and not just a warning.
void WarnAboutCount(const std::string& eventName, const AnalyticsParameters& parameters) {
    std::vector<std::string> names;
    for (const auto& [name, value] : parameters)
        names.push_back(name);
    const std::string joined = fmt::format("{}", fmt::join(names, ", "));
    if (parameters.size() > AnalyticsManager::MAX_EVENT_PARAMETERS_HARD_LIMIT) {
        Log::Error(fmt::format(
            "[AnalyticsManager] Event {0} has too many parameters ({1} > {2}) [{3}], they will be dropped. "
            "Action: reduce the number of parameters.",
            eventName, parameters.size(), AnalyticsManager::MAX_EVENT_PARAMETERS_HARD_LIMIT, joined));
    } else if (parameters.size() > AnalyticsManager::MAX_EVENT_PARAMETERS_SOFT_LIMIT) {
        Log::Warning(
            fmt::format("[AnalyticsManager] Event {0} has a lot of parameters ({1} > {2}) [{3}], at {4} they "
                        "will be dropped. Action: reduce the number of parameters.",
                        eventName, parameters.size(), AnalyticsManager::MAX_EVENT_PARAMETERS_SOFT_LIMIT,
                        joined, AnalyticsManager::MAX_EVENT_PARAMETERS_HARD_LIMIT));
    }
}

// Event and parameter names pass unchanged to this service; only the values are converted.
void SendToAnalyticsService(const std::string& eventName, const AnalyticsParameters& parameters) {
    Platform::AnalyticsServiceParameters converted;
    for (const auto& [name, value] : parameters)
        converted.emplace_back(name, ToServiceValue(value));
    Platform::AnalyticsService::Current().LogEvent(eventName, converted);
}

// Events that arrive before the social service is initialized are dropped, not queued. A standard
// exception ends as an info line, so the attribution step that follows in LogEvent still runs.
void SendToSocialNetwork(const std::string& eventName, const AnalyticsParameters& parameters) {
    auto& social = Platform::SocialAppEvents::Instance();
    if (!social.IsInitialized())
        return;
    const std::string mapped = Mapped(SocialEventNames(), eventName);
    try {
        // An event without a Value parameter is passed on with 1.
        float valueToSum = 1.0f;
        if (auto found = parameters.find(AnalyticsManager::Standard::Value); found != parameters.end()) {
            // Only a single-precision value can be summed; any other kind fails the send.
            if (!std::holds_alternative<float>(found->second))
                throw std::bad_variant_access();
            valueToSum = std::get<float>(found->second);
        }
        std::map<std::string, Platform::AnalyticsParameterValue> values;
        for (const auto& [name, value] : parameters)
            values[Mapped(SocialParameterNames(), name)] = ToServiceValue(value);
        social.LogAppEvent(mapped, valueToSum, std::move(values));
    } catch (const std::exception&) {
        Log::Info("Failed to send event " + mapped + " to Facebook");
    }
}

// Sends only the events listed in the attribution table, and none while the service is stopped.
// All values go as text here, so a flag arrives as True where the other two sinks receive 1.
void SendToAttribution(const std::string& eventName, const AnalyticsParameters& parameters) {
    auto found = AttributionEventNames().find(eventName);
    auto& attribution = Platform::AttributionService::Instance();
    if (found == AttributionEventNames().end() || attribution.IsStopped())
        return;
    try {
        std::map<std::string, std::string> values;
        for (const auto& [name, value] : parameters)
            values[Mapped(AttributionParameterNames(), name)] = AnalyticsValueText(value);
        attribution.LogEvent(found->second, std::move(values));
    } catch (const std::exception&) {
        Log::Info("Failed to send event " + found->second + " to the attribution service");
    }
}

void ShowOnOverlay(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (!AnalyticsManager::DebugIsActive())
        return;
    try {
        // The reference is empty before the first event and after the overlay's object is gone; in
        // both cases a new overlay is made.
        if (!State().overlay) {
            auto* host = Engine::SceneObject::Create("AnalyticsManagerDebug");
            host->DontDestroyOnLoad();
            State().overlay = host->AddComponent<AnalyticsManagerDebug>();
        }
        State().overlay.Get()->AddEvent(eventName, parameters);
    } catch (const std::exception&) {
        // The overlay is a tester's aid: it never stands in the way of the pipeline.
    }
}

// Checks neither the name nor the submission switch; both are left to the callers.
void SetUserPropertyEverywhere(const std::string& name, const std::string& value) {
    Platform::AnalyticsService::Current().SetUserProperty(name, value);
    Platform::CrashReporter::Current().SetCustomKey(name, value);
}

} // namespace

// Does its work before returning and hands back a completed task. The submission switch is set
// anew on each call, off for testers and on for everyone else, so a choice stored earlier does not
// survive the next start.
Engine::Task<void> AnalyticsManager::Initialize(GlobalParametersFunction getGlobalParameters) {
    Log::Info("Initializing...");
    EconomyAnalytics::Install();
    SetEventSubmissionIsActive(!QA::IsTester());
    State().getGlobalParameters = std::move(getGlobalParameters);
    // Reads back the switch stored just above, so the analytics service's own collection setting
    // follows the saved value.
    if (EventSubmissionIsActive()) {
        try {
            Platform::AnalyticsService::Current().SetAnalyticsCollectionEnabled(true);
            Log::Info("Enable event submission for this user");
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    } else {
        Platform::AnalyticsService::Current().SetAnalyticsCollectionEnabled(false);
        Log::Info("Disable event submission for this user");
    }
    Log::Info("Initialized");
    // A save reset ends event submission until Initialize runs again, and the global parameters
    // are dropped with it.
    State().resetSubscription = SaveManager::OnReset().Subscribe([] {
        // Gives up the subscription from within its own handler, so it acts once for each
        // Initialize. The lambda captures nothing that could vanish with it.
        State().resetSubscription.Reset();
        SetEventSubmissionIsActive(false);
        State().getGlobalParameters = nullptr;
    });
    return Engine::Task<void>::CompletedTask();
}

bool AnalyticsManager::EventSubmissionIsActive() {
    // The save holds the opposite, a disabled flag, so a save without the key counts as active.
    return !SaveManager::GetBool(ANALYTICS_DISABLED_KEY, false);
}

void AnalyticsManager::SetEventSubmissionIsActive(bool active) {
    Log::Info(fmt::format("Event submission active setter called: {0}", active ? "True" : "False"));
    // Setting the current value again neither writes the save nor raises the event.
    if (active == EventSubmissionIsActive())
        return;
    // Stored before the event is raised, so a listener asking EventSubmissionIsActive gets the new
    // value.
    SaveManager::SetBool(ANALYTICS_DISABLED_KEY, !active);
    eventSubmissionIsActiveUpdated_.Invoke();
}

bool AnalyticsManager::DebugIsActive() { return SaveManager::GetBool(DEBUG_ENABLE_KEY, DEBUG_BUILD); }
void AnalyticsManager::SetDebugIsActive(bool active) { SaveManager::SetBool(DEBUG_ENABLE_KEY, active); }

// Replaces the whole set of a context instead of adding to it. The pointer is only a key and is
// not dereferenced, so a context must be cleared before its object goes away: its parameters would
// otherwise stay on later events, and a new object at the same address would share the key.
void AnalyticsManager::SetContextualParameters(const void* objectContext,
                                               AnalyticsParameters contextualParameters) {
    auto& sets = State().contextualParameters;
    auto found = std::find_if(sets.begin(), sets.end(),
                              [&](const auto& entry) { return entry.first == objectContext; });
    if (found != sets.end()) {
        // A replaced set keeps its place in the list and therefore its priority in Merge.
        found->second = std::move(contextualParameters);
    } else {
        // A new context goes to the end, so it wins over older ones that use the same parameter
        // name.
        sets.emplace_back(objectContext, std::move(contextualParameters));
    }
}

void AnalyticsManager::SetContextualParameters(AnalyticsParameters contextualParameters) {
    SetContextualParameters(&GLOBAL_CONTEXT, std::move(contextualParameters));
}

void AnalyticsManager::ClearContextualParameters(const void* objectContext) {
    // Erasing the global entry would leave another context, or nothing, at the front of the list,
    // so it is emptied instead.
    if (objectContext == &GLOBAL_CONTEXT) {
        ClearContextualParameters();
        return;
    }
    // Clearing a context that was never set changes nothing.
    std::erase_if(State().contextualParameters,
                  [&](const auto& entry) { return entry.first == objectContext; });
}

void AnalyticsManager::ClearContextualParameters() { State().contextualParameters.front().second.clear(); }

// The silent form of the name rules: an ASCII letter first, then ASCII letters, digits or
// underscores, within the maximum length. So 2_level, level-2 and an empty name all fail, as does
// an accented letter.
bool AnalyticsManager::IsValidEventName(const std::string& name) {
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (name.empty() || name.size() > MAX_EVENT_NAME_LENGTH || !isLetter(name.front()))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [&](char c) { return isLetter(c) || isDigit(c) || c == '_'; });
}

// Applies the same rules as IsValidEventName but logs the reason for a refusal, with the pattern
// tested before the length. User property names go through it as well as events, so keep the two
// methods in step.
bool AnalyticsManager::CheckNameSyntax(const std::string& name) {
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    bool patternHolds =
        !name.empty() && isLetter(name.front()) &&
        std::all_of(name.begin(), name.end(), [&](char c) { return isLetter(c) || isDigit(c) || c == '_'; });
    if (!patternHolds) {
        Log::Error("Invalid name for events / dimension: " + name);
        return false;
    }
    if (name.size() > MAX_EVENT_NAME_LENGTH) {
        Log::Error(fmt::format(
            "Event/dimension name \"{0}\" is too long ({1} chars). Action: reduce the event name (max: {2})",
            name, name.size(), MAX_EVENT_NAME_LENGTH));
        return false;
    }
    return true;
}

void AnalyticsManager::LogEvent(const std::string& eventName,
                                const std::optional<AnalyticsParameters>& parameters) {
    // Changed configurations go out ahead of the event that led to the check. Their own event is
    // left out here because EmitConfigurationsIfDue logs it through this method, and the two would
    // otherwise call each other again.
    if (eventName != CONFIGURATIONS_EVENT_NAME)
        EmitConfigurationsIfDue();
    if (!CheckNameSyntax(eventName))
        return;
    // Merging before the tester branch lets the overlay show the same parameters that the sinks
    // would receive.
    AnalyticsParameters merged = Merge(eventName, parameters);
    WarnAboutCount(eventName, merged);
    if (QA::IsTester()) {
        ShowOnOverlay(eventName, merged); // testers watch their events there, never in the sinks
        return;
    }
    // Comes after the name and count checks, so their messages are logged even while submission is
    // off.
    if (!EventSubmissionIsActive())
        return;
    SendToAnalyticsService(eventName, merged);
    SendToSocialNetwork(eventName, merged);
    SendToAttribution(eventName, merged);
}

void AnalyticsManager::SetInventoryItemValue(const std::string& itemName, const std::string& itemValue) {
    // The switch is tested first, so with submission off a malformed name is not logged either.
    if (!EventSubmissionIsActive() || !CheckNameSyntax(itemName))
        return;
    SetUserPropertyEverywhere(itemName, itemValue);
}

void AnalyticsManager::SetGameSettingValue(const std::string& settingName, const std::string& settingValue) {
    if (!EventSubmissionIsActive() || !CheckNameSyntax(settingName))
        return;
    SetUserPropertyEverywhere(settingName, settingValue);
}

// Sends one user property for each game mode: 12 games in Classic become games_in_classic with the
// value 12. A mode whose name breaks the syntax is skipped and the rest still go out.
void AnalyticsManager::SetGamesCompletedPerGameMode(const std::map<std::string, int>& countsByGameMode) {
    for (const auto& [gameMode, count] : countsByGameMode) {
        std::string name = "games_in_" + gameMode;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!CheckNameSyntax(name))
            continue;
        const std::string value = std::to_string(count);
        // The cache lives in memory only, so after a restart the first count of each mode is sent
        // again even if it has not changed.
        if (auto cached = State().gamesCompletedCache.find(name);
            cached != State().gamesCompletedCache.end() && cached->second == value)
            continue;
        SetUserPropertyEverywhere(name, value);
        // Recorded after sending, so if the send throws, the next call tries the same value again.
        State().gamesCompletedCache[name] = value;
    }
}

void AnalyticsManager::SetRequestedRewardedAdsAmount(int count) {
    if (!EventSubmissionIsActive())
        return;
    SetUserPropertyEverywhere("n_requested_rewarded_ads", std::to_string(count));
}

// An empty function turns the popup parameters off, since Merge tests it before the call.
void AnalyticsManager::SetTopPopupFunction(TopPopupFunction function) {
    State().topPopup = std::move(function);
}
// An empty function stops the configurations event.
void AnalyticsManager::SetConfigurationNamesFunction(ConfigurationNamesFunction function) {
    State().configurationNames = std::move(function);
}

// The trackers hold their own state and need the separate call. The switches in the save are not
// touched.
void AnalyticsManager::ResetForTests() {
    // The fresh state brings back the empty global set at the front of the contextual list.
    State() = PipelineState{};
    eventSubmissionIsActiveUpdated_.Clear();
    Detail::ResetAnalyticsTrackers();
}

// Gives the text form used for attribution and for values that ToServiceValue cannot send as
// numbers. Null becomes empty text here, although it becomes 0 there.
std::string AnalyticsValueText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& typed) -> std::string {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return typed;
            } else if constexpr (std::is_same_v<T, bool>) {
                // Needs its own branch, because the general one below would print a flag as true
                // or false in lower case.
                return typed ? "True" : "False";
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return typed.ToString();
            } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
                return std::string();
            } else {
                return fmt::format("{}", typed);
            }
        },
        value);
}

} // namespace Quorvanel::Common
