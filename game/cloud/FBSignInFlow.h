#pragma once

#include "game/cloud/SignInFlow.h"

namespace Quorvanel::Zolto {

// Sign-in with Facebook: the SDK is initialised when needed, the player logs in with the read
// permissions "public_profile" and "email", and the access token becomes the credential.
class FBSignInFlow : public SignInFlow {
protected:
    Engine::Task<void> Start() override;
    std::string LinkCancelText() const override { return "LinkWithFacebook was canceled."; }
    std::string LinkErrorText() const override { return "LinkWithFacebook encountered an error: "; }
};

} // namespace Quorvanel::Zolto
