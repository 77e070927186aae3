#include "game/app/ZoltoServer.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TextExcerpt.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/downloads/DownloadableConfigFiles.h"
#include "framework/saves/SaveManager.h"
#include "framework/server/NetworkChecker.h"
#include "framework/server/Request.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "game/app/BatchRequests.h"
#include "game/app/CosmeticsCatalogue.h"
#include "game/app/LocalUserName.h"
#include "game/app/PendingGames.h"
#include "game/match/GameSave.h"
#include "platform/auth/AuthService.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <exception>

namespace Quorvanel::Zolto {

using Common::InitializationState;
using Common::Log;
using Common::SaveManager;

namespace {

struct ServerState {
    InitializationState initializationState = InitializationState::None;
    std::optional<std::string> apiUrl;
    std::optional<User> localUserCache;
    // One profile push at a time, so the server always ends with the latest saved user: pushes sent
    // side by side may arrive in any order, and an older one arriving last would undo a newer change.
    bool profilePushRunning = false;
    bool profilePushAgain = false;
    // The profile the running push carries, and the last one the server accepted. A sync never
    // pushes either again: a server that trims or refuses a field would otherwise be asked again by
    // every batch, each push's own batch finding the same difference and starting the next one.
    std::optional<User> profileInFlight;
    std::optional<User> profileAccepted;
    // Failed pushes in a row; no sync starts a push before profileRetryAt (real-time seconds).
    int failedProfilePushes = 0;
    double profileRetryAt = 0;
    // The saved "localUser" did not parse and could not be moved aside: it is not read again until
    // a new profile is saved, so it is parsed and logged once.
    bool savedLocalUserUnreadable = false;
    PendingGames pendingGames;
    Engine::Subscription resetSubscription;
    // Held while a login waits for the network to come back.
    Engine::Subscription connectivitySubscription;
    Engine::Event<const User&> localUserUpdated;
};

ServerState& State() {
    static ServerState state;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&ZoltoServer::ResetForTests);
    return state;
}

Platform::AuthService& Auth() { return Platform::AuthService::Current(); }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The connectivity checker logs a failure when asked before its start; not started reads as offline.
bool IsConnected() {
    return Common::NetworkChecker::GetInitializationState() != InitializationState::None &&
           Common::NetworkChecker::IsConnected();
}

// The address as read from the remote configuration, with one trailing slash dropped; empty for
// none or for one the client refuses.
std::string ReadApiUrl() {
    std::string url;
    try {
        url = Common::RemoteConfigManager::GetString(ZoltoServer::API_URL_REMOTE_KEY);
    } catch (const std::exception& error) {
        // An empty value (the shipped default) reads as a missing key: that is the offline setting.
        if (!Common::RemoteConfigManager::DefaultValues().contains(ZoltoServer::API_URL_REMOTE_KEY))
            Log::Exception(error);
        url.clear();
    }
    if (url.empty()) {
        Log::Info("No game server address is set: the game server client runs offline");
        return url;
    }
    if (!ZoltoServer::IsAcceptedApiUrl(url)) {
        Log::Error("The game server address " + Common::DownloadableConfigFiles::UrlForLog(url) +
                   " is refused: only https:// addresses (or http:// to this device) are used. The game "
                   "server client runs offline");
        return {};
    }
    if (url.ends_with('/'))
        url.pop_back();
    return url;
}

Common::Error FlaggedError(std::string message, const std::string& uri, const std::string& method,
                           std::int32_t code) {
    Common::Error error;
    error.hasError = true;
    error.message = std::move(message);
    error.uri = uri;
    error.method = method;
    error.code = code;
    return error;
}

// The failure record of a sub-answer outside 2xx: its body as the message, or "HTTP {status}"
// when it has none, flagged either way so that no caller reads it as a success.
Common::Error SubAnswerError(const ApiRequest& request, const ApiResponse& answer) {
    std::string message = answer.response.empty() ? fmt::format("HTTP {0}", answer.status) : answer.response;
    return FlaggedError(std::move(message), std::string(ZoltoServer::API_PREFIX) + request.path,
                        request.method, answer.status);
}

// The sub-answer, or absent after the request's failure callback when it is malformed (a status
// that is no 32-bit integer, a member of the wrong type): only a readable 2xx runs a success callback.
std::optional<ApiResponse> ReadSubAnswer(const ApiRequest& request, const nlohmann::json& element) {
    try {
        return element.get<ApiResponse>();
    } catch (const std::exception& error) {
        if (request.OnError) {
            request.OnError(FlaggedError("Malformed sub-answer: " + Engine::Excerpt(error.what()),
                                         std::string(ZoltoServer::API_PREFIX) + request.path, request.method,
                                         0));
        }
        return std::nullopt;
    }
}

void CallEveryFailure(const std::vector<ApiRequest>& requests, const Common::Error& error) {
    for (const auto& request : requests) {
        if (request.OnError)
            request.OnError(error);
    }
}

std::string EnvelopeOf(const std::vector<ApiRequest>& requests, const std::string& token) {
    BatchRequests batch;
    batch.requests.reserve(requests.size());
    for (const auto& request : requests) {
        ApiRequest element;
        element.method = request.method;
        element.path = std::string(ZoltoServer::API_PREFIX) + request.path;
        element.body = request.body;
        element.headers = request.headers.value_or(Common::Headers{});
        (*element.headers)["Authorization"] = "Bearer " + token;
        batch.requests.push_back(std::move(element));
    }
    Common::SerializerSettings settings = Common::SerializerSettings::Default();
    settings.indent = -1;
    return settings.Serialize(batch);
}

// Leaves out the caller requests whose path the client refuses, after their failure callback.
std::vector<ApiRequest> AcceptedRequests(std::vector<ApiRequest> requests) {
    std::vector<ApiRequest> accepted;
    accepted.reserve(requests.size());
    for (auto& request : requests) {
        if (ZoltoServer::IsAcceptedPath(request.path)) {
            accepted.push_back(std::move(request));
            continue;
        }
        Log::Error("A game server request with a path holding \"..\" or \"#\" is refused");
        if (request.OnError)
            request.OnError(FlaggedError("Refused path", {}, request.method, 0));
    }
    return accepted;
}

// The games one batch carries, in flight for as long as the batch runs: however it ends (answered,
// failed, or its frame destroyed), those not removed by their answer go with the next batch.
struct GamesInFlight {
    std::vector<std::string> ids;
    GamesInFlight() = default;
    GamesInFlight(const GamesInFlight&) = delete;
    GamesInFlight& operator=(const GamesInFlight&) = delete;
    ~GamesInFlight() { State().pendingGames.ReleaseInFlight(ids); }
};

void SaveStore() {
    try {
        SaveManager::Save();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

// The retry delay of the profile push after `failures` failures in a row: one minute, doubling, at
// most an hour.
double ProfileRetryDelaySeconds(int failures) {
    constexpr double FIRST_RETRY_SECONDS = 60;
    constexpr double LAST_RETRY_SECONDS = 3600;
    double delay = FIRST_RETRY_SECONDS;
    for (int i = 1; i < failures && delay < LAST_RETRY_SECONDS; ++i)
        delay *= 2;
    return std::min(delay, LAST_RETRY_SECONDS);
}

double Now() { return Engine::Application::Instance().RealtimeSinceStartup(); }

bool SameProfile(const User& a, const User& b) {
    return a.id == b.id && a.displayName == b.displayName && a.avatarID == b.avatarID &&
           a.diceSkinID == b.diceSkinID;
}

// Whether a sync that found the server's profile different from the local one pushes it: not when
// this local profile is being pushed or was accepted already, nor while failed pushes back off.
bool SyncMayPush(const User& local) {
    const auto& state = State();
    if (state.profileInFlight && SameProfile(*state.profileInFlight, local)) {
        Log::Info("The push under way carries the local profile");
        return false;
    }
    if (state.profileAccepted && SameProfile(*state.profileAccepted, local)) {
        Log::Info(
            "The server keeps another profile than the one it accepted; the local profile is "
            "pushed again after its next change");
        return false;
    }
    if (Now() < state.profileRetryAt) {
        Log::Info(fmt::format("The profile push failed {0} times in a row; the next try waits {1:.0f} s",
                              state.failedProfilePushes, state.profileRetryAt - Now()));
        return false;
    }
    return true;
}

void NoteProfilePushFailure() {
    auto& state = State();
    ++state.failedProfilePushes;
    state.profileRetryAt = Now() + ProfileRetryDelaySeconds(state.failedProfilePushes);
}

void NoteProfilePushSuccess(const User& pushed) {
    auto& state = State();
    state.profileAccepted = pushed;
    state.failedProfilePushes = 0;
    state.profileRetryAt = 0;
}

// Moves an unreadable saved local user out of the store (so it is neither lost nor parsed, logged,
// saved and pushed with the store again), then the store holds no local user and the default one
// stands in. When it cannot be kept aside the text stays in the store and is not read again.
void PutUnreadableLocalUserAside(const std::string& text) {
    if (SaveManager::KeepTextAside(ZoltoServer::LOCAL_USER_SAVE_KEY, text)) {
        SaveManager::SetString(ZoltoServer::LOCAL_USER_SAVE_KEY, "");
    } else {
        State().savedLocalUserUnreadable = true;
    }
}

std::optional<User> ReadSavedLocalUser() {
    User saved;
    if (SaveManager::TryGetObject(ZoltoServer::LOCAL_USER_SAVE_KEY, saved))
        return saved;
    // TryGetObject logged an excerpt of a text that did not parse.
    const std::string text = SaveManager::GetString(ZoltoServer::LOCAL_USER_SAVE_KEY);
    if (!text.empty())
        PutUnreadableLocalUserAside(text);
    return std::nullopt;
}

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The catalogue's default replaces the cosmetic; without a catalogue (an empty default) the cosmetic stays.
void TakeDefault(std::optional<std::string>& cosmeticID, const std::string& defaultID) {
    if (!defaultID.empty())
        cosmeticID = defaultID;
}

} // namespace

Engine::Task<void> ZoltoServer::Initialize() {
    auto& state = State();
    if (state.initializationState != InitializationState::None) {
        Log::Warning("Try to Initialize Twice. Action: ensure you call Initialize() only one time");
        co_return;
    }
    state.apiUrl = ReadApiUrl();
    state.initializationState = InitializationState::IsInitializing;
    auto login = TryLogin();
    if (!co_await login && !state.connectivitySubscription.Connected()) {
        state.connectivitySubscription =
            Common::NetworkChecker::IsConnectedUpdated().Subscribe([] { OnConnectivityChanged(); });
    }
    state.pendingGames.Load();
    state.initializationState = InitializationState::Initialized;
    state.resetSubscription = SaveManager::OnReset().Subscribe([] { OnSaveManagerReset(); });
}

InitializationState ZoltoServer::GetInitializationState() { return State().initializationState; }

const std::optional<std::string>& ZoltoServer::ApiUrl() { return State().apiUrl; }

Engine::Task<void> ZoltoServer::Batch(ApiRequest request) {
    std::vector<ApiRequest> requests;
    requests.push_back(std::move(request));
    auto batch = Batch(std::move(requests));
    co_await batch;
}

Engine::Task<void> ZoltoServer::Batch(std::vector<ApiRequest> callerRequests) {
    const std::string apiUrl = State().apiUrl.value_or("");
    if (apiUrl.empty() || !IsConnected())
        co_return;
    auto login = TryLogin();
    (void)co_await login;
    const std::string userId = Auth().CurrentUserId();
    if (userId.empty())
        throw Engine::InvalidOperationException("User is not logged in. Cannot do batch request");

    std::vector<ApiRequest> requests;
    requests.push_back(ProfileRequest());
    GamesInFlight sending;
    auto games = GetPendingGamesApiRequests(sending.ids);
    if (!games.empty())
        Log::Info(fmt::format("Sending {0} Games to server", games.size()));
    std::move(games.begin(), games.end(), std::back_inserter(requests));
    auto accepted = AcceptedRequests(std::move(callerRequests));
    std::move(accepted.begin(), accepted.end(), std::back_inserter(requests));

    auto tokenTask = Auth().GetIdToken(true);
    const std::optional<std::string> token = co_await tokenTask;
    if (!token || token->empty())
        throw Engine::InvalidOperationException("Failed to get auth token. Cannot do batch request");

    const std::string url = apiUrl + BATCH_PATH;
    auto post = Common::Request::PostJson(url, EnvelopeOf(requests, *token));
    const auto answer = co_await post;
    if (answer.error.hasError) {
        CallEveryFailure(requests, answer.error);
        throw Engine::Exception(answer.error.message);
    }
    const auto json = Engine::ParseExternalJson(answer.data);
    if (json.is_null()) {
        CallEveryFailure(requests, FlaggedError("Batch response is null", url, "POST", 0));
        throw Engine::Exception("Batch response is null");
    }
    const auto answers = json.get<std::vector<nlohmann::json>>();
    if (answers.size() != requests.size()) {
        const std::string message = fmt::format("Batch response count mismatch. Expected {0} but got {1}.",
                                                requests.size(), answers.size());
        CallEveryFailure(requests, FlaggedError(message, url, "POST", 0));
        throw Engine::Exception(message);
    }
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const ApiRequest& request = requests[i];
        const std::optional<ApiResponse> read = ReadSubAnswer(request, answers[i]);
        if (!read)
            continue;
        const ApiResponse& subAnswer = *read;
        if (subAnswer.status >= 200 && subAnswer.status <= 299) {
            if (request.OnSuccess)
                request.OnSuccess(subAnswer);
        } else if (request.OnError) {
            request.OnError(SubAnswerError(request, subAnswer));
        }
    }
}

Engine::Task<bool> ZoltoServer::TryLogin() {
    Log::Info("Try login");
    const bool hasUser = Auth().CurrentUser().has_value();
    const bool isValid = hasUser && Auth().CurrentUserIsValid();
    Log::Info(fmt::format("Check if current user is null {0} or invalid {1}", TrueFalse(!hasUser),
                          TrueFalse(!isValid)));
    if (hasUser && isValid) {
        Log::Info("Current user is not null and valid");
        co_return true;
    }
    try {
        Log::Info("Try sign in anonymouslyAsync");
        auto signIn = Auth().SignInAnonymously();
        const Platform::AuthUser user = co_await signIn;
        if (user.userId.empty())
            throw Engine::Exception("Failed to sign in. User is null");
        Log::Info("user ID on sign in: " + user.userId + " " + Auth().CurrentUserId());
        User local = GetLocalUser();
        if (local.id.value_or("") != user.userId) {
            Log::Info("Local user is different from server user. Updating server user from local user");
            local.id = user.userId;
            SetSavedLocalUser(local);
            UpdateServerFromSavedLocalUser();
        }
        co_return true;
    } catch (const std::exception& error) {
        Log::Warning(std::string("Failed to sign in. Reason: ") + error.what());
    }
    co_return false;
}

ApiRequest ZoltoServer::ProfileRequest() {
    ApiRequest request;
    request.method = "GET";
    request.path = PROFILE_PATH;
    request.OnSuccess = [](const ApiResponse& answer) { SyncProfile(answer); };
    request.OnError = [](const Common::Error& error) { Log::Error(Engine::Excerpt(error.ToString())); };
    return request;
}

void ZoltoServer::SyncProfile(const ApiResponse& answer) {
    // The profile itself stays out of the log, like every batch body.
    Log::Info(fmt::format("from players/me: {0} characters", answer.response.size()));
    try {
        User server = Engine::ParseExternalJson(answer.response).get<User>();
        // An empty id is no account: the local one (the signed-in account's) stays.
        const bool serverHasID = !server.id.value_or("").empty();
        if (!serverHasID) {
            Log::Warning("The server's profile carries no id; the local user keeps its own");
            server.id.reset();
        }
        User local;
        if (!TryGetSavedLocalUser(local)) {
            Log::Info("Local user is null. Saving server user to local user");
            User fresh = server;
            fresh.displayName = LocalUserName::Default();
            auto& catalogue = Common::Slot<CosmeticsCatalogue>::Get();
            TakeDefault(fresh.avatarID, catalogue.DefaultAvatarID());
            TakeDefault(fresh.diceSkinID, catalogue.DefaultDiceSkinID());
            SetSavedLocalUser(fresh);
            return;
        }
        if (serverHasID && local.id != server.id) {
            Log::Warning(
                "ID from local user is different from server user. Updating local user from server user");
            local.id = server.id;
            SetSavedLocalUser(local);
        }
        // Compared and pushed as saved, so the push under way and the one accepted are recognised.
        TryGetSavedLocalUser(local);
        if (local.avatarID == server.avatarID && local.displayName == server.displayName &&
            local.diceSkinID == server.diceSkinID) {
            Log::Info("Local user is same than server user. Nothing to update");
            return;
        }
        Log::Info("Local user is different from server user. Updating server user from local user");
        if (SyncMayPush(local))
            UpdateServerFromSavedLocalUser();
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void ZoltoServer::UpdateServerFromSavedLocalUser() {
    auto& state = State();
    if (state.profilePushRunning) {
        state.profilePushAgain = true;
        return;
    }
    // A failing batch reaches the runner's log of unobserved failures.
    PushLatestSavedLocalUser().Forget();
}

Engine::Task<void> ZoltoServer::PushLatestSavedLocalUser() {
    State().profilePushRunning = true;
    try {
        do {
            State().profilePushAgain = false;
            User user;
            if (!TryGetSavedLocalUser(user) || user.id.value_or("").empty())
                break;
            co_await PushSavedLocalUser(std::move(user));
        } while (State().profilePushAgain);
    } catch (...) {
        State().profilePushRunning = false;
        throw;
    }
    State().profilePushRunning = false;
}

Engine::Task<void> ZoltoServer::PushSavedLocalUser(User user) {
    ApiRequest request;
    request.method = "PATCH";
    request.path = PROFILE_PATH;
    request.body = Common::SerializerSettings::Default().Serialize(user);
    request.headers = Common::Headers{{"Content-Type", "application/json"}};
    request.OnSuccess = [user](const ApiResponse& answer) {
        NoteProfilePushSuccess(user);
        Log::Info(fmt::format("Profile updated on the server (status {0})", answer.status));
    };
    request.OnError = [](const Common::Error& error) {
        NoteProfilePushFailure();
        Log::Error(Engine::Excerpt(error.message));
    };
    State().profileInFlight = user;
    try {
        auto batch = Batch(std::move(request));
        co_await batch;
    } catch (...) {
        State().profileInFlight.reset();
        throw;
    }
    State().profileInFlight.reset();
}

bool ZoltoServer::TryGetSavedLocalUser(User& user) {
    auto& state = State();
    if (!state.localUserCache && !state.savedLocalUserUnreadable)
        state.localUserCache = ReadSavedLocalUser();
    if (!state.localUserCache) {
        user = User{};
        return false;
    }
    if (state.localUserCache->id.value_or("").empty()) {
        const std::string authId = Auth().CurrentUserId();
        if (!authId.empty())
            state.localUserCache->id = authId;
    }
    user = *state.localUserCache;
    return true;
}

void ZoltoServer::SetSavedLocalUser(User user) {
    if (user.id.value_or("").empty()) {
        const std::string authId = Auth().CurrentUserId();
        if (!authId.empty())
            user.id = authId;
    }
    user.IsLocalUser = false;
    SaveManager::SetObject(LOCAL_USER_SAVE_KEY, user);
    State().localUserCache = user;
    State().savedLocalUserUnreadable = false;
}

User ZoltoServer::GetLocalUser() {
    auto& catalogue = Common::Slot<CosmeticsCatalogue>::Get();
    User user;
    if (TryGetSavedLocalUser(user)) {
        if (user.diceSkinID.value_or("").empty())
            TakeDefault(user.diceSkinID, catalogue.DefaultDiceSkinID());
        if (!catalogue.DiceSkinExists(user.diceSkinID.value_or(""))) {
            Log::Warning("Equiped diceSkin with id \"" + user.diceSkinID.value_or("") +
                         "\" doesn't exist. Falling back to default diceSkin and saving. Action: ensure "
                         "diceSkinID exist");
            TakeDefault(user.diceSkinID, catalogue.DefaultDiceSkinID());
            SetSavedLocalUser(user);
            SaveStore();
        }
        if (!catalogue.AvatarExists(user.avatarID.value_or(""))) {
            Log::Warning(
                "Equiped avatar with id \"" + user.avatarID.value_or("") +
                "\" doesn't exist. Falling back to default avatar and saving. Action: ensure avatarID exist");
            TakeDefault(user.avatarID, catalogue.DefaultAvatarID());
            SetSavedLocalUser(user);
            SaveStore();
        }
        if (user.id.value_or("").empty()) {
            const std::string authId = Auth().CurrentUserId();
            if (!authId.empty())
                user.id = authId;
        }
    } else {
        const std::string authId = Auth().CurrentUserId();
        user.id = authId.empty() ? std::nullopt : std::optional<std::string>(authId);
        user.displayName = LocalUserName::Default();
        TakeDefault(user.avatarID, catalogue.DefaultAvatarID());
        TakeDefault(user.diceSkinID, catalogue.DefaultDiceSkinID());
    }
    user.IsLocalUser = true;
    return user;
}

void ZoltoServer::SetLocalUserName(const std::string& name) {
    User user = GetLocalUser();
    user.displayName = name;
    EquipAndPublish(std::move(user));
}

void ZoltoServer::SetLocalUserAvatarID(const std::string& avatarID) {
    Common::AnalyticsManager::TrackDesignEvent("avatar_equiped", {{"avatar_id", avatarID}});
    Common::AnalyticsManager::SetGameSettingValue("avatar_id", avatarID);
    User user = GetLocalUser();
    user.avatarID = avatarID;
    EquipAndPublish(std::move(user));
}

void ZoltoServer::SetLocalUserDiceSkinID(const std::string& diceSkinID) {
    Common::AnalyticsManager::TrackDesignEvent("dice_skin_equiped", {{"dice_skin_id", diceSkinID}});
    Common::AnalyticsManager::SetGameSettingValue("dice_skin_id", diceSkinID);
    User user = GetLocalUser();
    user.diceSkinID = diceSkinID;
    EquipAndPublish(std::move(user));
}

void ZoltoServer::EquipAndPublish(User user) {
    SetSavedLocalUser(user);
    UpdateServerFromSavedLocalUser();
    user.IsLocalUser = true;
    State().localUserUpdated.Invoke(user);
}

void ZoltoServer::SetDefaultUserName() {
    const std::string id = GetLocalUser().id.value_or("");
    const std::string base = id.empty() ? GameSave::NewGameID() : id;
    SetLocalUserName(("User" + Upper(base)).substr(0, 10));
    SetDefaultUserNameHasBeenSet(true);
}

bool ZoltoServer::DefaultUserNameHasBeenSet() {
    return SaveManager::GetBool(DEFAULT_USER_NAME_HAS_BEEN_SET_KEY, false);
}

void ZoltoServer::SetDefaultUserNameHasBeenSet(bool value) {
    SaveManager::SetBool(DEFAULT_USER_NAME_HAS_BEEN_SET_KEY, value);
}

Engine::EventSource<const User&>& ZoltoServer::LocalUserUpdated() { return State().localUserUpdated; }

void ZoltoServer::RegisterGame(const std::string& gameID, const PlayerState& player,
                               const PlayerState& opponent) {
    State().pendingGames.Register(gameID, player, opponent);
}

void ZoltoServer::MarkAllPendingGamesAsSendable() { State().pendingGames.MarkAllAsSendable(); }

bool ZoltoServer::TryMarkGameAsSendable(const std::string& gameID, GameState& gameState) {
    return State().pendingGames.TryMarkAsSendable(gameID, gameState);
}

bool ZoltoServer::TryMarkGameAsDoubled(const std::string& gameID) {
    return State().pendingGames.TryMarkAsDoubled(gameID);
}

bool ZoltoServer::HasPendingGames() { return !State().pendingGames.Empty(); }

std::vector<ApiRequest> ZoltoServer::GetPendingGamesApiRequests(std::vector<std::string>& inFlight) {
    return State().pendingGames.BuildApiRequests(Auth().CurrentUserId(), inFlight);
}

const std::vector<GameState>& ZoltoServer::PendingGamesList() { return State().pendingGames.Games(); }

void ZoltoServer::RemovePendingGame(const std::string& gameID) { State().pendingGames.Remove(gameID); }

bool ZoltoServer::IsAcceptedApiUrl(const std::string& url) {
    return Common::DownloadableConfigFiles::IsAllowedDownloadUrl(url);
}

bool ZoltoServer::IsAcceptedPath(const std::string& path) {
    const std::string pathPart = path.substr(0, path.find('?'));
    return pathPart.find("..") == std::string::npos && pathPart.find('#') == std::string::npos;
}

void ZoltoServer::OnSaveManagerReset() {
    auto& state = State();
    state.resetSubscription.Reset();
    state.localUserCache.reset();
    state.savedLocalUserUnreadable = false;
    state.profileAccepted.reset();
    state.pendingGames.Clear();
    state.initializationState = InitializationState::None;
}

void ZoltoServer::OnConnectivityChanged() {
    auto& state = State();
    if (Auth().CurrentUser()) {
        state.connectivitySubscription.Reset();
        return;
    }
    if (!IsConnected())
        return;
    RetryLoginAfterConnectivityChange().Forget();
}

Engine::Task<void> ZoltoServer::RetryLoginAfterConnectivityChange() {
    auto login = TryLogin();
    if (co_await login)
        State().connectivitySubscription.Reset();
}

void ZoltoServer::ResetForTests() {
    auto& state = State();
    state.resetSubscription.Reset();
    state.connectivitySubscription.Reset();
    state.initializationState = InitializationState::None;
    state.apiUrl.reset();
    state.localUserCache.reset();
    state.savedLocalUserUnreadable = false;
    state.profileInFlight.reset();
    state.profileAccepted.reset();
    state.failedProfilePushes = 0;
    state.profileRetryAt = 0;
    state.pendingGames.Clear();
    state.localUserUpdated.Clear();
}

} // namespace Quorvanel::Zolto
