/*
 * Runs one sign-in attempt from the provider's part to a single boolean answer.
 * StartAndWaitCompletion launches Run in the background and returns the task of result_; Start,
 * supplied by a derived class, obtains a credential and can hand it to LinkOrSignIn. From there
 * the path depends on the current account: sign in when there is none, link when there is one, or
 * switch when the credential belongs to someone else. These paths all end in Answer, which
 * completes the task that both the caller and Run wait for.
 */
#include "game/cloud/SignInFlow.h"

#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

namespace {

using Common::Log;

// A co_await is not allowed inside a catch handler, and switching accounts has to be awaited.
// LinkOrSignIn therefore only notes what happened in its handlers and acts on it afterwards.
enum class Outcome { Succeeded, Cancelled, Failed };

} // namespace

Engine::Task<bool> SignInFlow::StartAndWaitCompletion() {
    // The flow must already be owned by a shared pointer, otherwise shared_from_this raises. Run
    // takes that pointer by value, so its coroutine holds the flow.
    Run(shared_from_this()).Forget();
    return result_.Task();
}

Engine::Task<void> SignInFlow::Run(std::shared_ptr<SignInFlow> self) {
    try {
        co_await self->Start();
    } catch (...) {
        Log::Exception(std::current_exception());
        // Without this answer a failed Start would leave the caller waiting forever. If the flow
        // has answered already, it changes nothing.
        self->Answer(false);
    }
    // Keeps the flow until its answer: callbacks of the provider may still come.
    co_await self->result_.Task();
}

void SignInFlow::Answer(bool signedIn) {
    // The first answer wins; OnAnswered runs only for the one that set the result, even if a late
    // callback answers again.
    if (result_.TrySetResult(signedIn))
        OnAnswered();
}

std::string SignInFlow::Describe(const Platform::AuthUser& user) {
    return user.displayName + " (" + user.userId + ")";
}

Engine::Task<void> SignInFlow::LinkOrSignIn(Platform::AuthCredential credential) {
    // Keeps the flow alive across the awaits below, independently of Run, which lets go as soon as
    // the answer is set.
    auto self = shared_from_this();
    auto& auth = Platform::AuthService::Current();
    if (!auth.CurrentUser()) {
        co_await SignInWith(self, std::move(credential));
        co_return;
    }
    Outcome outcome = Outcome::Succeeded;
    std::exception_ptr failure;
    Platform::AuthUser user;
    try {
        // The credential is copied here and not moved, because both the switch to its owner and
        // the reauthentication still need it.
        user = co_await auth.LinkWithCredential(credential);
    } catch (const Engine::OperationCanceledException&) {
        outcome = Outcome::Cancelled;
    } catch (...) {
        outcome = Outcome::Failed;
        failure = std::current_exception();
    }
    if (outcome == Outcome::Cancelled) {
        Log::Info(self->LinkCancelText());
        self->Answer(false);
    } else if (outcome == Outcome::Failed) {
        Log::Error(self->LinkErrorText() + Log::DescribeFailure(failure));
        // Only this error has a way forward; after any other one the current account stays signed
        // in and the attempt answers false.
        if (Platform::AuthException::HasErrorCode(failure, Platform::AuthErrorCode::CredentialAlreadyInUse)) {
            co_await SwitchToOwner(self, std::move(credential));
        } else {
            self->Answer(false);
        }
    } else {
        Log::Info("Credentials linked to User: " + Describe(user));
        // The answer does not wait for the reauthentication, so its outcome has no effect on the
        // result of the attempt.
        Platform::AuthService::Current().Reauthenticate(std::move(credential)).Forget();
        self->Answer(true);
    }
}

Engine::Task<void> SignInFlow::SignInWith(std::shared_ptr<SignInFlow> self,
                                          Platform::AuthCredential credential) {
    try {
        const Platform::AuthUser user =
            co_await Platform::AuthService::Current().SignInWithCredential(std::move(credential));
        Log::Info("User signed in successfully: " + Describe(user));
        self->Answer(true);
    } catch (const Engine::OperationCanceledException&) {
        Log::Info(std::string_view("SignInAndRetrieveDataWithCredentialAsync was canceled."));
        self->Answer(false);
    } catch (...) {
        Log::Error("SignInAndRetrieveDataWithCredentialAsync encountered an error: " +
                   Log::DescribeFailure(std::current_exception()));
        self->Answer(false);
    }
}

Engine::Task<void> SignInFlow::SwitchToOwner(std::shared_ptr<SignInFlow> self,
                                             Platform::AuthCredential credential) {
    Log::Info(std::string_view("Credentials already linked to another account"));
    auto& auth = Platform::AuthService::Current();
    // The credential belongs to another account, so the current one is left before signing in with
    // it.
    auth.SignOut();
    try {
        const Platform::AuthUser user = co_await auth.SignInWithCredential(std::move(credential));
        Log::Info("Credentials linked to User: " + Describe(user));
        self->Answer(true);
    } catch (const Engine::OperationCanceledException&) {
        Log::Info(std::string_view("SignInWithCredential was canceled."));
        self->Answer(false);
    } catch (...) {
        Log::Error("SignInWithCredential encountered an error: " +
                   Log::DescribeFailure(std::current_exception()));
        self->Answer(false);
    }
}

} // namespace Quorvanel::Zolto
