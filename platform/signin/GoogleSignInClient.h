#pragma once

#include "engine/core/Task.h"

#include <memory>
#include <string>

namespace Platform {

// What the Google sign-in library answered: success with the ID token and the access token, or a
// failure with the library's message. Tokens are secrets and never logged.
struct GoogleTokenResult {
    bool success = false;
    std::string errorMessage;
    std::string idToken;
    std::string accessToken;
};

// The Google sign-in library's client. The desktop stand-in answers "not supported" at once.
class GoogleSignInClient {
public:
    static constexpr const char* NOT_SUPPORTED = "Google sign-in is not supported on this platform";

    virtual ~GoogleSignInClient() = default;
    virtual Engine::Task<GoogleTokenResult> GetAccessToken() = 0;

    // The installed client: the last one set, else the desktop stand-in.
    static GoogleSignInClient& Current();
    static void SetCurrent(std::shared_ptr<GoogleSignInClient> client);
};

class UnsupportedGoogleSignInClient : public GoogleSignInClient {
public:
    Engine::Task<GoogleTokenResult> GetAccessToken() override {
        return Engine::Task<GoogleTokenResult>::FromResult(GoogleTokenResult{false, NOT_SUPPORTED, {}, {}});
    }
};

} // namespace Platform
