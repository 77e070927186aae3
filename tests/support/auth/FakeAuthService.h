/*
 * Stands in for a real sign-in service by keeping one optional user in memory and answering each
 * request with a task that is already finished. Tests steer it through its public fields and read
 * the counters afterwards. Sign-in, linking and sign-out change the user first and then raise the
 * state change, so listeners see the new state.
 */
#pragma once

#include "engine/core/Task.h"
#include "platform/auth/AuthService.h"

#include <optional>
#include <string>
#include <utility>

namespace ZoltoTest {

// A scriptable authentication service: the test sets the current user, the token, and which
// operations fail; the fake counts what it was asked.
class FakeAuthService : public Platform::AuthService {
public:
    std::optional<Platform::AuthUser> user;
    // Lets a test model a session that has gone bad: the user is still returned, but is reported
    // as not valid.
    bool userIsValid = true;
    // The id the next anonymous sign-in creates; empty makes it fail.
    std::string nextAnonymousUserId = "anonymous-user-1";
    std::optional<std::string> token = std::string("test-id-token");
    // When set, linking fails with an aggregate holding an AuthException of this code.
    std::optional<Platform::AuthErrorCode> linkError;
    int anonymousSignIns = 0;
    int tokenRequests = 0;
    int forcedRefreshes = 0;

    void SignInAs(std::string userId, bool isAnonymous = true) {
        user = Platform::AuthUser{std::move(userId), {}, isAnonymous, {}};
        RaiseStateChanged();
    }

    std::optional<Platform::AuthUser> CurrentUser() const override { return user; }
    bool CurrentUserIsValid() const override { return user.has_value() && userIsValid; }

    // Refused attempts are counted too; they leave the current user as it was and raise no change.
    Engine::Task<Platform::AuthUser> SignInAnonymously() override {
        ++anonymousSignIns;
        if (nextAnonymousUserId.empty()) {
            return Fail<Platform::AuthUser>(Platform::AuthErrorCode::Failure,
                                            "The anonymous sign-in is refused");
        }
        SignInAs(nextAnonymousUserId);
        return Engine::Task<Platform::AuthUser>::FromResult(*user);
    }

    // Without a user the answer is an empty token in a successful task, not a failure. A forced
    // refresh raises both counters.
    Engine::Task<std::optional<std::string>> GetIdToken(bool forceRefresh) override {
        ++tokenRequests;
        if (forceRefresh)
            ++forcedRefreshes;
        return Engine::Task<std::optional<std::string>>::FromResult(user ? token : std::nullopt);
    }

    Engine::Task<Platform::AuthUser> LinkWithCredential(Platform::AuthCredential credential) override {
        // A missing user is checked first, so it wins over a configured link error.
        if (!user)
            return Fail<Platform::AuthUser>(Platform::AuthErrorCode::NoCurrentUser, "No current user");
        // The error stays set, so linking keeps failing until the test clears it.
        if (linkError) {
            auto inner = std::make_exception_ptr(Platform::AuthException(*linkError, "Linking refused"));
            return Engine::Task<Platform::AuthUser>::FromException(
                std::make_exception_ptr(Engine::AggregateException({inner})));
        }
        user->isAnonymous = false;
        user->providerIds.push_back(credential.providerId);
        RaiseStateChanged();
        return Engine::Task<Platform::AuthUser>::FromResult(*user);
    }

    // Replaces whoever was signed in; a provider id of "abc" gives the user "credential-user-abc".
    Engine::Task<Platform::AuthUser> SignInWithCredential(Platform::AuthCredential credential) override {
        SignInAs("credential-user-" + credential.providerId, false);
        return Engine::Task<Platform::AuthUser>::FromResult(*user);
    }

    Engine::Task<void> Reauthenticate(Platform::AuthCredential) override {
        return Engine::Task<void>::CompletedTask();
    }

    void SignOut() override {
        user.reset();
        RaiseStateChanged();
    }

private:
    // The error travels inside the task instead of being thrown at the caller.
    template <class T>
    static Engine::Task<T> Fail(Platform::AuthErrorCode code, const std::string& message) {
        return Engine::Task<T>::FromException(
            std::make_exception_ptr(Platform::AuthException(code, message)));
    }
};

} // namespace ZoltoTest
