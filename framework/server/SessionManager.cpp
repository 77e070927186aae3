/*
 * Keeps the user session: base URL, ID provider, user token and the requests that obtain it. Init
 * must supply a base URL before a register or connect request can run. Both go through Fly, which
 * asks the provider for an identifier, posts it and ends in Finish, where the token is stored, the
 * events are raised and the waiting callbacks answered. A stored token lets Connect and
 * RegisterOrConnect answer at once without a request. The task forms wrap the callback forms.
 */
#include "framework/server/SessionManager.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TaskCompletionSource.h"
#include "framework/tools/Log.h"

#include <vector>

namespace Quorvanel::Common {

namespace {

Engine::Event<>& OnConnectedEvent() {
    static Engine::Event<> event;
    return event;
}

Engine::Event<>& OnRegisteredEvent() {
    static Engine::Event<> event;
    return event;
}

// One register (or connect) at a time; callers that arrive meanwhile wait for its outcome.
struct Flight {
    bool inFlight = false;
    std::vector<RequestResultOf<UserToken>> waiting;
};

struct SessionState {
    std::string baseUrl;
    std::shared_ptr<IUserIDProvider> provider;
    std::optional<UserToken> token;
    std::string registeredID;
    Flight registerFlight;
    Flight connectFlight;
};

// Made on first use; the second static registers the test reset once, along with it.
SessionState& State() {
    static SessionState state;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&SessionManager::ResetForTests);
    return state;
}

void RequireInitialized() {
    if (!SessionManager::IsInitialized())
        throw Engine::InvalidOperationException("SessionManager is not initialized");
}

// On success the token and its Authorization header are set before the events, so requests made by
// handlers already carry it. A registration counts as a connection too and raises both events.
void Finish(bool isRegister, const Error& error, const UserToken& token) {
    Flight& flight = isRegister ? State().registerFlight : State().connectFlight;
    if (error.hasError) {
        Log::Error(error.ToString());
    } else {
        SessionManager::SetUserToken(token);
        if (isRegister)
            OnRegisteredEvent().Invoke();
        OnConnectedEvent().Invoke();
    }
    // Cleared before the callbacks run, so one of them can start a new flight. The list is moved
    // out first because such a call adds to flight.waiting, which would break a loop running over
    // it.
    flight.inFlight = false;
    auto waiting = std::move(flight.waiting);
    flight.waiting.clear();
    for (auto& callback : waiting)
        callback(error, error.hasError ? UserToken{} : token);
}

// Queues the callback whether or not a flight is running, so callers that share a flight are
// answered by the same Finish. Register and connect have separate flights and can run side by
// side.
void Fly(bool isRegister, RequestResultOf<UserToken> callback) {
    RequireInitialized();
    Flight& flight = isRegister ? State().registerFlight : State().connectFlight;
    if (callback)
        flight.waiting.push_back(std::move(callback));
    if (flight.inFlight)
        return;
    // Set before GetID is called, so the flag is already right if the provider answers at once.
    flight.inFlight = true;
    if (!State().provider) {
        Finish(isRegister, Error("SessionManager has no user ID provider. Action: pass one to Init"), {});
        return;
    }
    State().provider->GetID([isRegister](const Error& providerError, const std::string& identifier) {
        if (providerError.hasError) {
            Finish(isRegister, providerError, {});
            return;
        }
        if (isRegister)
            State().registeredID = identifier;
        const char* path = isRegister ? "users/register" : "users/connect";
        try {
            Request::Post<UserToken>(
                SessionManager::PathToFullUrl(path), Form{{"userDeviceID", identifier}},
                RequestResultOf<UserToken>([isRegister](const Error& error, const UserToken& token) {
                    Finish(isRegister, error, token);
                }));
        } catch (const std::exception& e) {
            // A base URL without a protocol: the flight must still end, or every later caller waits forever.
            Finish(isRegister, Error(std::string(e.what())), {});
        }
    });
}

// Bridges a callback method to a task. The task is taken before start runs, as start may call back
// at once when a token is held. Failures arrive in the Result's error.
Engine::Task<Request::Result<UserToken>> AsTask(
    const std::function<void(RequestResultOf<UserToken>)>& start) {
    Engine::TaskCompletionSource<Request::Result<UserToken>> completion;
    auto task = completion.Task();
    start([completion](const Error& error, const UserToken& token) mutable {
        completion.TrySetResult(Request::Result<UserToken>{error, token});
    });
    return task;
}

} // namespace

void SessionManager::Init(std::string baseUrl, std::shared_ptr<IUserIDProvider> userIDProvider) {
    State().baseUrl = std::move(baseUrl);
    State().provider = std::move(userIDProvider);
    Request::SetDefaultHeader("Accept", "application/json");
}

// Only a non-empty base URL counts; the ID provider is checked later, in Fly.
bool SessionManager::IsInitialized() { return !State().baseUrl.empty(); }
bool SessionManager::IsConnected() { return State().token.has_value(); }

std::string SessionManager::UserServerID() {
    if (!State().token)
        throw Engine::InvalidOperationException("Not connected");
    return State().token->userID;
}

std::optional<UserToken> SessionManager::GetUserToken() { return State().token; }

void SessionManager::SetUserToken(std::optional<UserToken> token) {
    State().token = std::move(token);
    // Later requests that use the default headers carry this token.
    if (State().token)
        Request::SetDefaultHeader("Authorization", "Bearer " + State().token->token);
}

std::string SessionManager::BaseUrl() { return State().baseUrl; }
void SessionManager::SetBaseUrl(std::string baseUrl) { State().baseUrl = std::move(baseUrl); }

RequestBuilder SessionManager::GetRequestBuilder(const std::string& pathTemplate) {
    RequireInitialized();
    return RequestBuilder(State().baseUrl, pathTemplate);
}

// Joined without a separator, so "users/connect" needs a base URL ending in '/'.
std::string SessionManager::PathToFullUrl(const std::string& path) {
    RequireInitialized();
    return State().baseUrl + path;
}

void SessionManager::Register(RequestResultOf<UserToken> callback) { Fly(true, std::move(callback)); }

void SessionManager::Connect(RequestResultOf<UserToken> callback) {
    // Answered before Connect returns, and without requiring a base URL.
    if (State().token) {
        if (callback)
            callback(Error{}, *State().token);
        return;
    }
    Fly(false, std::move(callback));
}

// Makes a real connect attempt: success also stores the token, and a failure of whatever cause
// reports false.
void SessionManager::GetIsRegistered(std::function<void(bool)> callback) {
    Connect([callback = std::move(callback)](const Error& error, const UserToken&) {
        if (callback)
            callback(!error.hasError);
    });
}

void SessionManager::RegisterOrConnect(RequestResultOf<UserToken> callback) {
    if (State().token) {
        if (callback)
            callback(Error{}, *State().token);
        return;
    }
    // After a successful attempt the token is held, so Connect answers from it without a second
    // request; otherwise a registration follows.
    GetIsRegistered([callback = std::move(callback)](bool registered) {
        if (registered) {
            Connect(callback);
        } else {
            Register(callback);
        }
    });
}

Engine::Task<Request::Result<UserToken>> SessionManager::Register() {
    RequireInitialized();
    return AsTask([](auto callback) { Register(std::move(callback)); });
}

Engine::Task<Request::Result<UserToken>> SessionManager::Connect() {
    // A held token needs no base URL; without one the exception comes at the call, not through the
    // task.
    if (!State().token)
        RequireInitialized();
    return AsTask([](auto callback) { Connect(std::move(callback)); });
}

Engine::Task<Request::Result<UserToken>> SessionManager::RegisterOrConnect() {
    if (!State().token)
        RequireInitialized();
    return AsTask([](auto callback) { RegisterOrConnect(std::move(callback)); });
}

Engine::Task<bool> SessionManager::GetIsRegistered() {
    if (!State().token)
        RequireInitialized();
    Engine::TaskCompletionSource<bool> completion;
    auto task = completion.Task();
    GetIsRegistered([completion](bool registered) mutable { completion.TrySetResult(registered); });
    return task;
}

void SessionManager::ResetForTests() {
    // Callbacks still waiting are dropped without being called.
    State() = SessionState{};
    OnRegisteredEvent().Clear();
    OnConnectedEvent().Clear();
}

Engine::EventSource<>& SessionManager::OnRegistered() { return OnRegisteredEvent(); }

Engine::EventSource<>& SessionManager::OnConnected() { return OnConnectedEvent(); }

} // namespace Quorvanel::Common
