/*
 * Serves configuration values as text from two layers: the active values downloaded from a source
 * URL, and the defaults beneath them. FetchAndActivate downloads and activates in one step. The
 * first listener starts a poll loop that stores a changed download as pending and notifies the
 * listeners; the values take effect only when Activate is called. The state lives in a shared
 * Impl, so coroutines that are still running can outlast the service or a reset.
 */
#include "platform/remoteconfig/RemoteConfigService.h"

#include "engine/core/Application.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/TaskUtils.h"
#include "engine/core/TextExcerpt.h"
#include "platform/http/HttpClient.h"
#include "platform/http/NetworkSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

namespace Platform {

namespace {

constexpr double DEFAULT_POLL_SECONDS = 60.0;
constexpr int DEFAULT_FETCH_TIMEOUT_MILLISECONDS = 60000;

using Values = std::map<std::string, std::string>;

// The service keeps every value as text: objects and arrays as their JSON, numbers as written.
std::string TextOf(const nlohmann::json& value) {
    // Strings are returned before dump is reached, because dump would put quotes around them.
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_null())
        return {};
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    return value.dump();
}

Values ParseValues(const std::string& body) {
    nlohmann::json json = Engine::ParseExternalJson(body);
    if (!json.is_object())
        throw Engine::FormatException("The remote configuration must be a JSON object of keys to values");
    Values values;
    for (const auto& [key, value] : json.items())
        values[key] = TextOf(value);
    return values;
}

// Collects added, altered and removed keys, sorted and each once. From {a:1, b:2} to {b:3, c:4},
// the first loop finds b (altered) and c (added), and the second finds a (removed).
std::vector<std::string> ChangedKeys(const Values& before, const Values& after) {
    std::set<std::string> keys;
    for (const auto& [key, value] : after) {
        auto found = before.find(key);
        if (found == before.end() || found->second != value)
            keys.insert(key);
    }
    for (const auto& [key, value] : before) {
        if (!after.contains(key))
            keys.insert(key);
    }
    return {keys.begin(), keys.end()};
}

} // namespace

// Ignores case, so "Yes" and "ON" are true. The empty text is false, and other text such as "2"
// throws a FormatException.
bool RemoteConfigValue::AsBool() const {
    std::string lower = text;
    // The lambda takes unsigned char because tolower is undefined for negative char values, which
    // bytes outside ASCII can be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::set<std::string> truthy = {"1", "true", "t", "yes", "y", "on"};
    static const std::set<std::string> falsy = {"0", "false", "f", "no", "n", "off", ""};
    if (truthy.contains(lower))
        return true;
    if (falsy.contains(lower))
        return false;
    throw Engine::FormatException("[" + Engine::Excerpt(text) + "] is not a valid boolean value");
}

const char* ToString(RemoteConfigFetchStatus status) {
    switch (status) {
        case RemoteConfigFetchStatus::NoFetchYet:
            return "NoFetchYet";
        case RemoteConfigFetchStatus::Success:
            return "Success";
        case RemoteConfigFetchStatus::Failure:
            return "Failure";
        case RemoteConfigFetchStatus::Throttled:
            return "Throttled";
    }
    return "Unknown";
}

const char* ToString(RemoteConfigUpdateError error) {
    switch (error) {
        case RemoteConfigUpdateError::None:
            return "None";
        case RemoteConfigUpdateError::ConfigUpdateStreamError:
            return "ConfigUpdateStreamError";
        case RemoteConfigUpdateError::ConfigUpdateMessageInvalid:
            return "ConfigUpdateMessageInvalid";
        case RemoteConfigUpdateError::ConfigUpdateNotFetched:
            return "ConfigUpdateNotFetched";
        case RemoteConfigUpdateError::ConfigUpdateUnavailable:
            return "ConfigUpdateUnavailable";
    }
    return "Unknown";
}

struct RemoteConfigService::Impl {
    int fetchTimeoutMilliseconds = DEFAULT_FETCH_TIMEOUT_MILLISECONDS;
    Values defaults;
    Values active;
    std::optional<Values> pending; // a real-time update not activated yet
    // Kept apart from active, so that an update which is announced but not yet activated isn't
    // announced again at every poll.
    Values lastSeen;               // what the source served last, to tell updates apart
    std::optional<double> lastFetchTime;
    RemoteConfigFetchStatus lastFetchStatus = RemoteConfigFetchStatus::NoFetchYet;
    std::vector<UpdateListener> listeners;
    // Read from the network settings at first use, not when the service is made: the service is made (and
    // made again by each test's reset) before the assets it reads them from may be in place.
    std::optional<std::string> sourceUrl;
    std::optional<double> pollSeconds;
    bool pollLoopStarted = false;
    Engine::CancellationTokenSource lifetime;

    struct Download {
        bool failed = false;
        std::string failure;
        Values values;
    };

    // Reads the setting once and keeps it. An empty URL is a value too: after SetSourceUrl("") the
    // settings aren't asked again.
    const std::string& SourceUrl() {
        if (!sourceUrl)
            sourceUrl = NetworkSettings::GetString("remoteConfigUrl");
        return *sourceUrl;
    }

    double PollSeconds() {
        if (!pollSeconds)
            pollSeconds = NetworkSettings::GetNumber("remoteConfigPollSeconds", DEFAULT_POLL_SECONDS);
        return *pollSeconds;
    }

    // Reports failures inside the Download instead of throwing: a transport failure, a status of
    // 400 or more, or a body that doesn't parse. The callback keeps its own copy of the completion
    // source because it may run after this method has returned.
    Engine::Task<Download> DownloadSource() {
        Engine::TaskCompletionSource<Download> completion;
        auto task = completion.Task();
        HttpRequest request;
        request.url = SourceUrl();
        // Dividing by 1000.0 keeps fractions: 1500 milliseconds become 1.5 seconds, where an
        // integer division would give 1.
        request.timeoutSeconds = fetchTimeoutMilliseconds / 1000.0;
        HttpClient::Instance().Send(std::move(request), [completion](HttpResponse&& response) mutable {
            Download download;
            if (response.transportFailed || response.status >= 400) {
                download.failed = true;
                download.failure = response.transportFailed
                                       ? response.transportErrorText
                                       : "HTTP status " + std::to_string(response.status);
            } else {
                // An exception that left the callback would skip TrySetResult, and the awaiting
                // coroutine would never go on.
                try {
                    download.values = ParseValues(response.body);
                } catch (const std::exception& e) {
                    download.failed = true;
                    download.failure = e.what();
                }
            }
            completion.TrySetResult(std::move(download));
        });
        return task;
    }

    // Iterates over a copy, because a listener may add another one during the call and the
    // push_back could invalidate the iteration.
    void Notify(RemoteConfigUpdateError error, const std::vector<std::string>& keys) const {
        auto snapshot = listeners;
        for (const auto& listener : snapshot)
            listener(error, keys);
    }

    // Takes the Impl by shared_ptr, so the state lives as long as the loop. Dropping the service's
    // own pointer therefore doesn't end the loop; only cancelling lifetime does.
    static Engine::Task<void> PollLoop(std::shared_ptr<Impl> self) {
        auto token = self->lifetime.Token();
        bool lastPollFailed = false;
        while (!token.IsCancellationRequested()) {
            try {
                // The interval is read anew each round, so a change applies from the next wait on.
                // At least one second keeps 0 or a negative setting from turning this into a busy
                // loop.
                co_await Engine::Delay(std::max(self->PollSeconds(), 1.0), token, Engine::TimeKind::Unscaled);
            } catch (const Engine::OperationCanceledException&) {
                co_return;
            }
            // Goes on waiting instead of ending, so a URL set later is picked up.
            if (self->SourceUrl().empty())
                continue;
            Download download = co_await self->DownloadSource();
            // The token may have been cancelled during the download; a result that arrives after a
            // reset must not reach the old listeners.
            if (token.IsCancellationRequested())
                co_return;
            if (download.failed) {
                // One report per outage, not one per poll.
                if (!lastPollFailed)
                    self->Notify(RemoteConfigUpdateError::ConfigUpdateStreamError, {});
                lastPollFailed = true;
                continue;
            }
            lastPollFailed = false;
            // The keys are relative to the last download, not to the active values. If one poll
            // finds a altered and the next finds b altered, the second notice names only b, while
            // pending holds both changes. Before any download lastSeen is empty, so every key
            // served counts as changed.
            auto changed = ChangedKeys(self->lastSeen, download.values);
            if (changed.empty())
                continue;
            // The copy must come before the move in the next line, which leaves values
            // unspecified. Both are set before Notify, so that a listener can call Activate at
            // once.
            self->lastSeen = download.values;
            self->pending = std::move(download.values);
            self->Notify(RemoteConfigUpdateError::None, changed);
        }
    }
};

RemoteConfigService& RemoteConfigService::DefaultInstance() {
    static RemoteConfigService instance;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register([] { DefaultInstance().ResetForTests(); });
    return instance;
}

RemoteConfigService::RemoteConfigService() : impl_(std::make_shared<Impl>()) {}

// The poll loop holds its own reference to the Impl, so it has to be told to stop.
RemoteConfigService::~RemoteConfigService() { impl_->lifetime.Cancel(); }

Engine::Task<void> RemoteConfigService::SetSettings(int fetchTimeoutMilliseconds,
                                                    int /*minimumFetchIntervalMilliseconds*/) {
    // Every fetch goes to the source; there is no throttling to configure.
    impl_->fetchTimeoutMilliseconds = fetchTimeoutMilliseconds;
    return Engine::Task<void>::CompletedTask();
}

Engine::Task<void> RemoteConfigService::SetDefaults(std::map<std::string, std::string> defaults) {
    impl_->defaults = std::move(defaults);
    return Engine::Task<void>::CompletedTask();
}

// Records the time at the start, so failed attempts count as well. An empty URL is a success that
// leaves the active values alone. On a failed download it throws an IOException, and active,
// lastSeen and pending keep what they held.
Engine::Task<void> RemoteConfigService::FetchAndActivate() {
    auto self = impl_;
    self->lastFetchTime = Engine::Application::Instance().RealtimeSinceStartup();
    if (self->SourceUrl().empty()) {
        self->lastFetchStatus = RemoteConfigFetchStatus::Success;
        co_return;
    }
    Impl::Download download = co_await self->DownloadSource();
    if (download.failed) {
        self->lastFetchStatus = RemoteConfigFetchStatus::Failure;
        throw Engine::IOException("Remote config fetch from " + self->SourceUrl() +
                                  " failed: " + download.failure);
    }
    self->lastFetchStatus = RemoteConfigFetchStatus::Success;
    // Updating lastSeen keeps the next poll from announcing what was just activated, and pending
    // is dropped because this download replaces it.
    self->lastSeen = download.values;
    self->active = std::move(download.values);
    self->pending.reset();
}

// Answers false when no polled update is waiting. The reset is needed because a moved-from
// optional still holds a value, and a second call would install that leftover map.
Engine::Task<bool> RemoteConfigService::Activate() {
    if (!impl_->pending)
        return Engine::Task<bool>::FromResult(false);
    impl_->active = std::move(*impl_->pending);
    impl_->pending.reset();
    return Engine::Task<bool>::FromResult(true);
}

std::optional<double> RemoteConfigService::LastFetchTime() const { return impl_->lastFetchTime; }
RemoteConfigFetchStatus RemoteConfigService::LastFetchStatus() const { return impl_->lastFetchStatus; }

std::vector<std::string> RemoteConfigService::Keys() const {
    std::set<std::string> keys;
    for (const auto& [key, value] : impl_->defaults)
        keys.insert(key);
    for (const auto& [key, value] : impl_->active)
        keys.insert(key);
    return {keys.begin(), keys.end()};
}

// Presence decides, not content: a key the source serves as null is active with an empty text and
// still hides its default.
RemoteConfigValue RemoteConfigService::GetValue(const std::string& key) const {
    if (auto found = impl_->active.find(key); found != impl_->active.end())
        return {found->second};
    if (auto found = impl_->defaults.find(key); found != impl_->defaults.end())
        return {found->second};
    return {};
}

// Without a listener nothing is polled. The flag allows one loop for each Impl, however many
// listeners are added.
void RemoteConfigService::AddOnConfigUpdateListener(UpdateListener listener) {
    impl_->listeners.push_back(std::move(listener));
    if (!impl_->pollLoopStarted) {
        impl_->pollLoopStarted = true;
        Impl::PollLoop(impl_).Forget();
    }
}

std::string RemoteConfigService::SourceUrl() const { return impl_->SourceUrl(); }
void RemoteConfigService::SetSourceUrl(std::string url) { impl_->sourceUrl = std::move(url); }
double RemoteConfigService::PollIntervalSeconds() const { return impl_->PollSeconds(); }
void RemoteConfigService::SetPollIntervalSeconds(double seconds) { impl_->pollSeconds = seconds; }

void RemoteConfigService::ResetForTests() {
    // Cancels before the pointer is replaced, as the old lifetime can't be reached from here
    // afterwards. The new Impl has no listeners, and its poll loop starts again with the first one
    // added.
    impl_->lifetime.Cancel();
    impl_ = std::make_shared<Impl>();
}

} // namespace Platform
