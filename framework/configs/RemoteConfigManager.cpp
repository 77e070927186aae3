/*
 * Loads default values from a bundled file, gives them to the remote config service, fetches the
 * remote values and answers typed reads by key. Initialize drives the sequence of settings, update
 * listener, defaults and first fetch. A read goes through GetConfigValue, which tries the keys of
 * the current environment in order and throws when none has a value. One static ManagerState holds
 * the environment, the progress and the defaults, and a separate static event tells listeners that
 * fetched or updated values have been activated.
 */
#include "framework/configs/RemoteConfigManager.h"

#include "engine/core/Application.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TaskUtils.h"
#include "engine/core/TextExcerpt.h"
#include "framework/qa/QA.h"
#include "framework/server/Request.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "framework/tools/Log.h"
#include "platform/CrashReporter.h"
#include "platform/remoteconfig/RemoteConfigService.h"

#include <fmt/format.h>

#include <charconv>

namespace Quorvanel::Common {

namespace {

Engine::Event<>& FetchedEvent() {
    static Engine::Event<> event;
    return event;
}

constexpr int FETCH_TIMEOUT_MILLISECONDS = 30000;
// Far shorter than the fetch timeout (2 seconds against 30), so the first fetch may still be
// running when initialization ends.
constexpr double FIRST_FETCH_WAIT_SECONDS = 2.0;

// isFetched is set by a successful Fetch, not by an update that the listener activates.
// defaultValues keeps the parsed JSON, while the service receives the same values as text.
struct ManagerState {
    Env environment = Env::PROD;
    InitializationState initializationState = InitializationState::None;
    bool isFetched = false;
    std::map<std::string, nlohmann::json> defaultValues;
    bool listenerRegistered = false;
};

// The state is built on first use, and the second static registers the reset once, at that same
// moment.
ManagerState& State() {
    static ManagerState state;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&RemoteConfigManager::ResetForTests);
    return state;
}

const std::string DEFAULTS_FAILURE =
    "Failed to load remote config defaults from streaming assets, to prevent a build that will not work "
    "offline, we'll not fetch the remote values "
    "and the game will not work. Action: make sure that remoteConfigDefaults.json is in the streaming assets "
    "folder.";

// Strings are returned bare, since dump() would keep their JSON quotes. Null becomes an empty
// text, which HasValue counts as no value; numbers, lists and objects become their JSON text.
std::string TextOf(const nlohmann::json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_null())
        return {};
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    return value.dump();
}

// Prepares the text for std::from_chars, which accepts neither leading blanks nor a plus sign.
std::string_view Trimmed(std::string_view text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos)
        return {};
    auto end = text.find_last_not_of(" \t\r\n");
    text = text.substr(begin, end - begin + 1);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    return text;
}

// Invariant-culture reads: a point is the decimal separator whatever the device's language.
template <class Number>
Number ParseInvariant(const std::string& text, const char* typeName) {
    std::string_view trimmed = Trimmed(text);
    Number value{};
    auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // Besides an unreadable text, this refuses one that is only partly read ("3.5" as an Int32
    // stops at the point) and one out of range ("3000000000" as an Int32).
    if (error != std::errc() || end != trimmed.data() + trimmed.size() || trimmed.empty()) {
        throw Engine::FormatException("The input string '" + Engine::Excerpt(text) +
                                      "' was not in a correct format for " + typeName + ".");
    }
    return value;
}

void ActivateValuesOnConfigUpdate(Platform::RemoteConfigUpdateError error,
                                  const std::vector<std::string>& updatedKeys) {
    if (error != Platform::RemoteConfigUpdateError::None) {
        Log::Warning(fmt::format("Error occurred while listening: {0}", Platform::ToString(error)));
        return;
    }
    Log::Info("Updated keys: " + fmt::format("{}", fmt::join(updatedKeys, ", ")));
    // The event waits for the activation to finish without a fault, so its handlers read the new
    // values. The bool result is not consulted.
    RemoteConfigManager::RemoteConfig().Activate().ContinueWith([](const Engine::Task<bool>& activation) {
        if (activation.IsFaulted()) {
            Log::Exception(activation.Exception());
            return;
        }
        Log::Info("Keys from ActivateValuesOnConfigUpdate activated.");
        FetchedEvent().Invoke();
    });
}

Engine::Task<std::map<std::string, nlohmann::json>> LoadDefaults() {
    auto answer =
        co_await Request::Get(Request::ToStreamingAssetPath(RemoteConfigManager::DEFAULTS_FILE_NAME, true));
    // A failed request, a text that is not JSON and a root that is not an object all end in the
    // same exception.
    if (answer.error.hasError)
        throw Engine::Exception(DEFAULTS_FAILURE);
    nlohmann::json parsed = Engine::ParseExternalJsonOrDiscarded(answer.data);
    if (parsed.is_discarded() || !parsed.is_object())
        throw Engine::Exception(DEFAULTS_FAILURE);
    std::map<std::string, nlohmann::json> defaults;
    for (const auto& [key, value] : parsed.items())
        defaults[key] = value;
    co_return defaults;
}

Engine::Task<void> InstallDefaultsAndFetch() {
    auto& state = State();
    co_await RemoteConfigManager::RemoteConfig().SetSettings(FETCH_TIMEOUT_MILLISECONDS, 0);
    // The flag outlives a failed initialization, so a retry does not add the listener a second
    // time.
    if (!state.listenerRegistered) {
        state.listenerRegistered = true;
        RemoteConfigManager::RemoteConfig().AddOnConfigUpdateListener(&ActivateValuesOnConfigUpdate);
    }
    // Comes before the fetch on purpose: when the defaults cannot be loaded, the exception leaves
    // here and no fetch is started.
    state.defaultValues = co_await LoadDefaults();
    std::map<std::string, std::string> defaultTexts;
    for (const auto& [key, value] : state.defaultValues)
        defaultTexts[key] = TextOf(value);
    co_await RemoteConfigManager::RemoteConfig().SetDefaults(std::move(defaultTexts));

    // The first fetch gets a short head start; its later completion still raises FetchedEvent().
    auto fetch = RemoteConfigManager::Fetch();
    // Unscaled time keeps the wait independent of the game's time scale.
    auto wait =
        Engine::Delay(FIRST_FETCH_WAIT_SECONDS, ApplicationPlayToken::Token(), Engine::TimeKind::Unscaled);
    std::vector<Engine::Task<void>> race;
    // The order matters: index 0 is the fetch and index 1 the wait, and the test on `first` relies
    // on it.
    race.push_back(fetch);
    race.push_back(wait);
    std::size_t first = co_await Engine::WhenAny(std::move(race));
    // A fetch that fails quickly also wins the race, so its success is checked too. Neither a
    // failed nor a slow fetch fails the initialization: reads can use the defaults until the event
    // reports fetched values.
    if (first == 0 && fetch.IsCompletedSuccessfully()) {
        Log::Info("RemoteConfigManager succeed to fetch before the end of its initialization");
    } else {
        Log::Warning(
            "RemoteConfigManager failed to fetch before the end of its initialization. Need update with "
            "Fetched event");
    }
}

} // namespace

const char* ToString(Env env) {
    switch (env) {
        case Env::DEV:
            return "DEV";
        case Env::QA:
            return "QA";
        case Env::PROD:
            return "PROD";
    }
    // Reached only by a number cast to Env that matches no enumerator.
    return "Unknown";
}

// The base is built before key_, so the message has copied the key by the time it is moved.
KeyNotFoundException::KeyNotFoundException(std::string key)
    : Engine::KeyNotFoundException("Key \"" + key + "\" not found."), key_(std::move(key)) {}

Engine::Task<void> RemoteConfigManager::Initialize() {
    auto& state = State();
    // A call made during or after initialization returns at once; it does not wait for a run still
    // in progress.
    if (state.initializationState != InitializationState::None)
        co_return;
    state.isFetched = false;
    state.environment = QA::IsTester() ? Env::QA : Env::PROD;
    if (!Engine::Application::Instance().IsBatchMode()) {
        Platform::CrashReporter::Current().SetCustomKey("Environment", ToString(state.environment));
    }
    // Set before the first suspension below, so a call that arrives in the meantime is turned away
    // by the check at the top.
    state.initializationState = InitializationState::IsInitializing;
    std::exception_ptr failure;
    try {
        co_await InstallDefaultsAndFetch();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Going back to None lets a later call try again, while the present caller still receives
        // the exception.
        state.initializationState = InitializationState::None;
        std::rethrow_exception(failure);
    }
    state.initializationState = InitializationState::Initialized;
}

Engine::Task<void> RemoteConfigManager::Fetch() {
    Log::Info("Start fetching remote config...");
    std::exception_ptr failure;
    try {
        co_await RemoteConfig().FetchAndActivate();
        auto fetchTime = RemoteConfig().LastFetchTime();
        Log::Info(fmt::format("Done fetching remote config... Last fetch time {0} with status {1}.",
                              fetchTime ? fmt::format("{:.3f}s", *fetchTime) : "never",
                              Platform::ToString(RemoteConfig().LastFetchStatus())));
        // Set before the event is raised, so a handler that asks IsFetched() gets true.
        State().isFetched = true;
        FetchedEvent().Invoke();
    } catch (const std::exception& e) {
        Log::Warning(
            std::string(
                "Failed to fetch remote config. Action: check your internet connection. Exception: ") +
            e.what());
        Log::Exception(e);
        failure = std::current_exception();
    }
    // The failure is logged and still passed on: InstallDefaultsAndFetch tells success from
    // failure by the state of this task.
    if (failure)
        std::rethrow_exception(failure);
}

// The most specific key comes first. For "coins", DEV gives dev_coins, qa_coins, coins; QA gives
// qa_coins, coins; PROD gives coins alone.
std::vector<std::string> RemoteConfigManager::GetKeysToTry(const std::string& key) {
    switch (State().environment) {
        case Env::DEV:
            return {GetEnvironmentKey(key, Env::DEV), GetEnvironmentKey(key, Env::QA), key};
        case Env::QA:
            return {GetEnvironmentKey(key, Env::QA), key};
        case Env::PROD:
            return {key};
    }
    throw Engine::NotImplementedException(std::to_string(static_cast<int>(State().environment)));
}

std::string RemoteConfigManager::GetEnvironmentKey(const std::string& key, std::optional<Env> env) {
    // Without an explicit environment the current one decides the prefix.
    switch (env.value_or(State().environment)) {
        case Env::DEV:
            return "dev_" + key;
        case Env::QA:
            return "qa_" + key;
        case Env::PROD:
            return key;
    }
    throw Engine::NotImplementedException(
        std::to_string(static_cast<int>(env.value_or(State().environment))));
}

// A key that the service lists with an empty text counts as having no value.
bool RemoteConfigManager::HasValue(const std::string& key) {
    auto keys = RemoteConfig().Keys();
    return std::find(keys.begin(), keys.end(), key) != keys.end() &&
           !RemoteConfig().GetValue(key).text.empty();
}

// The key is looked up in the loaded defaults but the text comes from the service, so a default
// with an empty text does not count.
bool RemoteConfigManager::HasDefaultValue(const std::string& key) {
    return State().defaultValues.contains(key) && !RemoteConfig().GetValue(key).text.empty();
}

namespace {

// Looks at the plain key, not at the prefixed ones: a value defined only as "qa_coins" does not
// make "coins" readable, since "coins" must have a value as well.
void ThrowIfMissingKey(const std::string& key) {
    if (RemoteConfigManager::HasValue(key) || RemoteConfigManager::HasDefaultValue(key))
        return;
    // The state selects the message: once initialized, the key is absent from the configuration;
    // before that, the read may simply have come too early.
    auto state = State().initializationState;
    if (state == InitializationState::Initialized) {
        throw Engine::Exception(
            "Key \"" + key + "\" has not been defined in remote config defaults. Action: add \"" + key +
            "\" key in remote config defaults or / and make sure CI has downloaded the last defaults.");
    }
    throw Engine::Exception(fmt::format(
        "Key \"{0}\" not found in a context of RemoteConfigManager not fully initialized! ({1}: {2})", key,
        "InitializationState", ToString(state)));
}

Platform::RemoteConfigValue GetConfigValue(const std::string& key) {
    ThrowIfMissingKey(key);
    // The first candidate with a value wins. In QA, with qa_coins "50" and coins "10", the answer
    // is "50"; with qa_coins empty it is "10".
    for (const auto& candidate : RemoteConfigManager::GetKeysToTry(key)) {
        if (!RemoteConfigManager::HasValue(candidate))
            continue;
        auto value = RemoteConfigManager::RemoteConfig().GetValue(candidate);
        if (value.text.empty())
            throw KeyNotFoundException(candidate);
        return value;
    }
    // Comes up when the key passed the first check through HasDefaultValue alone, because the
    // service does not list it among its keys.
    throw Engine::InvalidOperationException("No remote config key of \"" + key +
                                            "\" has a value in the environment " +
                                            ToString(State().environment));
}

} // namespace

bool RemoteConfigManager::GetBool(const std::string& key) { return GetConfigValue(key).AsBool(); }
std::int32_t RemoteConfigManager::GetInt(const std::string& key) {
    return ParseInvariant<std::int32_t>(GetConfigValue(key).text, "Int32");
}
float RemoteConfigManager::GetFloat(const std::string& key) {
    return ParseInvariant<float>(GetConfigValue(key).text, "Single");
}
std::string RemoteConfigManager::GetString(const std::string& key) { return GetConfigValue(key).text; }

Env RemoteConfigManager::Environment() { return State().environment; }
// Changes which prefixed keys the next reads try. An Initialize that runs afterwards from the None
// state replaces this choice.
void RemoteConfigManager::SetEnvironment(Env env) { State().environment = env; }
bool RemoteConfigManager::IsFetched() { return State().isFetched; }
InitializationState RemoteConfigManager::GetInitializationState() { return State().initializationState; }
// Refers to the live map, which a later Initialize refills and a reset empties.
const std::map<std::string, nlohmann::json>& RemoteConfigManager::DefaultValues() {
    return State().defaultValues;
}

Platform::RemoteConfigService& RemoteConfigManager::RemoteConfig() {
    return Platform::RemoteConfigService::DefaultInstance();
}

// The event lives outside ManagerState and has to be cleared separately. The new state also
// forgets the listener registration, so the next Initialize adds the listener again.
void RemoteConfigManager::ResetForTests() {
    State() = ManagerState{};
    FetchedEvent().Clear();
    RemoteConfig().ResetForTests();
}

Engine::EventSource<>& RemoteConfigManager::Fetched() { return FetchedEvent(); }

} // namespace Quorvanel::Common
