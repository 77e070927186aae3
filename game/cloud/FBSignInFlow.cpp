/*
 * Runs the Facebook login step by step: a failed initialisation or login answers false and stops,
 * while a successful login hands its access token to LinkOrSignIn.
 */
#include "game/cloud/FBSignInFlow.h"

#include "framework/tools/Log.h"
#include "platform/signin/FacebookLogin.h"

namespace Quorvanel::Zolto {

Engine::Task<void> FBSignInFlow::Start() {
    // Keeps the flow alive across the awaits, so it must be owned by a shared_ptr.
    auto self = shared_from_this();
    auto& facebook = Platform::FacebookLogin::Current();
    if (!facebook.IsInitialized())
        co_await facebook.Initialize();
    // Checked again because Initialize can finish without the SDK being ready.
    if (!facebook.IsInitialized()) {
        Common::Log::Warning(std::string_view("Failed to Initialize the Facebook SDK"));
        Answer(false);
        co_return;
    }
    std::vector<std::string> permissions{std::string("public_profile"), std::string("email")};
    const Platform::FacebookLoginResult login =
        co_await facebook.LogInWithReadPermissions(std::move(permissions));
    if (!login.loggedIn) {
        Common::Log::Info(std::string_view("User cancelled login"));
        Answer(false);
        co_return;
    }
    Common::Log::Info("User logged in with Facebook: " + login.userId);
    co_await LinkOrSignIn(Platform::AuthCredential::Facebook(login.accessToken));
}

} // namespace Quorvanel::Zolto
