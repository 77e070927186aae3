#pragma once

#include "engine/core/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

// What a Facebook login answered: a logged-in user with the access token's text and user id, or
// nothing (cancelled or refused). The token is a secret and never logged.
struct FacebookLoginResult {
    bool loggedIn = false;
    std::string userId;
    std::string accessToken;
};

// The Facebook login SDK. The desktop stand-in has no SDK: it never becomes initialised and every
// login answers "not logged in" at once.
class FacebookLogin {
public:
    virtual ~FacebookLogin() = default;

    virtual bool IsInitialized() const = 0;
    // Completes when the SDK's initialisation has ended, initialised or not.
    virtual Engine::Task<void> Initialize() = 0;
    virtual Engine::Task<FacebookLoginResult> LogInWithReadPermissions(
        std::vector<std::string> permissions) = 0;

    // The installed SDK: the last one set, else the desktop stand-in.
    static FacebookLogin& Current();
    static void SetCurrent(std::shared_ptr<FacebookLogin> login);
};

class UnsupportedFacebookLogin : public FacebookLogin {
public:
    bool IsInitialized() const override { return false; }
    Engine::Task<void> Initialize() override { return Engine::Task<void>::CompletedTask(); }
    Engine::Task<FacebookLoginResult> LogInWithReadPermissions(std::vector<std::string>) override {
        return Engine::Task<FacebookLoginResult>::FromResult(FacebookLoginResult{});
    }
};

} // namespace Platform
