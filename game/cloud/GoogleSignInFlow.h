#pragma once

#include "game/cloud/SignInFlow.h"

namespace Quorvanel::Zolto {

// Sign-in with Google: the sign-in library's client gives an ID token and an access token, which
// become the credential.
class GoogleSignInFlow : public SignInFlow {
protected:
    Engine::Task<void> Start() override;
};

} // namespace Quorvanel::Zolto
