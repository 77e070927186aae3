#pragma once

#include "framework/tools/IUpdatable.h"
#include "game/cloud/SignInFlow.h"
#include "platform/signin/AppleSignInManager.h"

#include <memory>
#include <string>

namespace Quorvanel::Zolto {

// Sign-in with Apple: a login bound to the SHA-256 of a fresh random nonce; the identity token, the
// raw nonce and the authorization code become the credential. Where the platform has no Apple
// sign-in the attempt answers false at once. While the login is pending the flow lets the manager
// deliver its callbacks once a frame.
class AppleSignInFlow : public SignInFlow, public Common::IUpdatable {
public:
    static constexpr const char* NONCE_ALPHABET =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
    static constexpr int NONCE_LENGTH = 32;

    AppleSignInFlow();
    ~AppleSignInFlow() override;

    void Update() override;

    // Characters of the alphabet drawn from the cryptographic random generator. A length of 0 or
    // less raises Engine::ArgumentException.
    static std::string GenerateRawNonce(int length = NONCE_LENGTH);
    // SHA-256 of the UTF-8 bytes as 64 lower-case hexadecimal digits.
    static std::string Sha256Hex(const std::string& text);

protected:
    Engine::Task<void> Start() override;
    void OnAnswered() override;

private:
    std::unique_ptr<Platform::AppleSignInManager> manager_;
    std::shared_ptr<SignInFlow> keepAlive_;
    bool registered_ = false;
};

} // namespace Quorvanel::Zolto
