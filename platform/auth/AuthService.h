#pragma once

#include "engine/core/Event.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Task.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// The account the authentication service has signed in.
struct AuthUser {
    std::string userId;
    std::string displayName;
    bool isAnonymous = true;
    // The provider identities linked to the account ("google.com", ...).
    std::vector<std::string> providerIds;
};

// A provider's proof of identity, handed to the authentication service to link or sign in.
struct AuthCredential {
    static constexpr const char* FACEBOOK = "facebook.com";
    static constexpr const char* GOOGLE = "google.com";
    static constexpr const char* APPLE = "apple.com";

    std::string providerId;
    std::string idToken;
    std::string accessToken;
    std::string rawNonce;
    std::string authorizationCode;

    static AuthCredential Facebook(std::string accessToken);
    static AuthCredential Google(std::string idToken, std::string accessToken);
    static AuthCredential Apple(std::string idToken, std::string rawNonce, std::string authorizationCode);
};

// The service's own error codes, carried by AuthException.
enum class AuthErrorCode {
    None = 0,
    Failure = 1,
    InvalidCredential = 2,
    NoCurrentUser = 3,
    ProviderAlreadyLinked = 4,
    NotSupported = 5,
    // Linking a credential that already belongs to another account.
    CredentialAlreadyInUse = 10,
};

class AuthException : public Engine::Exception {
public:
    AuthException(AuthErrorCode code, const std::string& message) : Engine::Exception(message), code_(code) {}
    AuthErrorCode ErrorCode() const { return code_; }

    // Whether the failure or one of its inner failures (aggregates included) is an AuthException
    // with this code.
    static bool HasErrorCode(const std::exception_ptr& failure, AuthErrorCode code);

private:
    AuthErrorCode code_;
};

// The authentication service: a current user kept across restarts, anonymous accounts, ID tokens
// for the game server, and provider credentials linked to an account or signed in with. Operations
// that fail fault their task; a failed link faults with an aggregate whose inner failure carries
// the error code. Everything completes on the main thread.
class AuthService {
public:
    virtual ~AuthService() = default;

    virtual std::optional<AuthUser> CurrentUser() const = 0;
    // Whether the current user's account still exists (false without a current user).
    virtual bool CurrentUserIsValid() const = 0;
    virtual Engine::Task<AuthUser> SignInAnonymously() = 0;
    // Absent when there is no current user or no token can be issued.
    virtual Engine::Task<std::optional<std::string>> GetIdToken(bool forceRefresh) = 0;
    virtual Engine::Task<AuthUser> LinkWithCredential(AuthCredential credential) = 0;
    virtual Engine::Task<AuthUser> SignInWithCredential(AuthCredential credential) = 0;
    virtual Engine::Task<void> Reauthenticate(AuthCredential credential) = 0;
    virtual void SignOut() = 0;

    // The id of the current user, empty without one.
    std::string CurrentUserId() const;

    // Raised after the current user changed (sign-in, link, sign-out).
    Engine::EventSource<>& StateChanged() { return stateChanged_; }

    // The installed service: the last one set, else the desktop stand-in.
    static AuthService& Current();
    static void SetCurrent(std::shared_ptr<AuthService> service);

protected:
    void RaiseStateChanged() { stateChanged_.Invoke(); }

private:
    Engine::Event<> stateChanged_;
};

} // namespace Platform
