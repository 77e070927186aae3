#pragma once

#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "platform/auth/AuthService.h"

#include <memory>
#include <string>

namespace Quorvanel::Zolto {

// One provider sign-in attempt. It answers once: true when the account now carries the provider's
// identity, false for every failure, cancellation or refusal. The linking step is shared: the
// provider's credential is linked to the current (as a rule anonymous) account, or signed in with
// when there is none; a credential that already belongs to another account switches to that
// account. Tokens, nonces and authorization codes are never logged. Flows are owned by shared
// pointers: a running attempt keeps itself alive until it has answered.
class SignInFlow : public std::enable_shared_from_this<SignInFlow> {
public:
    virtual ~SignInFlow() = default;

    Engine::Task<bool> StartAndWaitCompletion();

protected:
    // Begins the provider's part; a failure raised here answers false.
    virtual Engine::Task<void> Start() = 0;
    virtual std::string LinkCancelText() const { return "LinkWithCredentialAsync was canceled."; }
    virtual std::string LinkErrorText() const { return "LinkWithCredentialAsync encountered an error: "; }
    virtual void OnAnswered() {}

    void Answer(bool signedIn);
    // The linking step; answers the attempt.
    Engine::Task<void> LinkOrSignIn(Platform::AuthCredential credential);

private:
    static Engine::Task<void> Run(std::shared_ptr<SignInFlow> self);
    static Engine::Task<void> SignInWith(std::shared_ptr<SignInFlow> self,
                                         Platform::AuthCredential credential);
    static Engine::Task<void> SwitchToOwner(std::shared_ptr<SignInFlow> self,
                                            Platform::AuthCredential credential);
    static std::string Describe(const Platform::AuthUser& user);

    Engine::TaskCompletionSource<bool> result_;
};

} // namespace Quorvanel::Zolto
