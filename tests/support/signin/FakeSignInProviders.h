/*
 * Stands in for the Facebook, Google and Apple sign-in libraries, so that sign-in flows run
 * without a network or a dialog. The Facebook and Google fakes return finished tasks holding the
 * answer the test has set, which must therefore be in place before the call. The Apple fake only
 * stores the callbacks; the test puts a call into pending, and the next Update runs it.
 */
#pragma once

#include "engine/core/Task.h"
#include "platform/signin/AppleSignInManager.h"
#include "platform/signin/FacebookLogin.h"
#include "platform/signin/GoogleSignInClient.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZoltoTest {

// Scriptable provider libraries: each answers what the test set and records what it was asked.
class FakeFacebookLogin : public Platform::FacebookLogin {
public:
    bool initialized = false;
    bool initializeSucceeds = true;
    Platform::FacebookLoginResult answer{true, "fb-user-7", "fb-access-token"};
    std::vector<std::string> askedPermissions;

    bool IsInitialized() const override { return initialized; }
    Engine::Task<void> Initialize() override {
        // The task completes normally even when initializeSucceeds is false; the failure shows
        // only in IsInitialized().
        initialized = initializeSucceeds;
        return Engine::Task<void>::CompletedTask();
    }
    Engine::Task<Platform::FacebookLoginResult> LogInWithReadPermissions(
        std::vector<std::string> permissions) override {
        askedPermissions = std::move(permissions);
        return Engine::Task<Platform::FacebookLoginResult>::FromResult(answer);
    }
};

class FakeGoogleSignInClient : public Platform::GoogleSignInClient {
public:
    Platform::GoogleTokenResult answer{true, "", "google-id-token", "google-access-token"};
    int requests = 0;

    Engine::Task<Platform::GoogleTokenResult> GetAccessToken() override {
        ++requests;
        return Engine::Task<Platform::GoogleTokenResult>::FromResult(answer);
    }
};

// Holds the login until the test delivers an answer; the answer reaches the flow at the next Update.
class FakeAppleSignInManager : public Platform::AppleSignInManager {
public:
    // Held through a shared pointer, so a test can keep reading and scripting it after handing the
    // manager itself to the code under test.
    struct Shared {
        std::string hashedNonce;
        std::function<void()> pending;
        Success onSuccess;
        Failure onError;
        int updates = 0;
    };
    explicit FakeAppleSignInManager(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

    void LoginWithAppleId(const std::string& hashedNonce, Success onSuccess, Failure onError) override {
        shared_->hashedNonce = hashedNonce;
        shared_->onSuccess = std::move(onSuccess);
        shared_->onError = std::move(onError);
    }
    void Update() override {
        ++shared_->updates;
        // The call is moved out and the slot cleared before it runs, so it runs once, and a new
        // pending set from inside it is kept for the next Update.
        if (auto pending = std::move(shared_->pending)) {
            shared_->pending = nullptr;
            pending();
        }
    }

private:
    std::shared_ptr<Shared> shared_;
};

} // namespace ZoltoTest
