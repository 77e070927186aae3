/*
 * Runs one Apple login and turns its outcome into the sign-in flow's answer. Start registers the
 * flow for frame updates, makes it hold a reference to itself and gives the manager the hash of a
 * nonce. The success callback passes a credential on to LinkOrSignIn and the error callback
 * answers false. OnAnswered undoes both the registration and the self-reference.
 */
#include "game/cloud/AppleSignInFlow.h"

#include "engine/core/Exceptions.h"
#include "framework/tools/UpdateService.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstring>

namespace Quorvanel::Zolto {

AppleSignInFlow::AppleSignInFlow() : manager_(Platform::AppleSignInManager::Create()) {}

AppleSignInFlow::~AppleSignInFlow() {
    // Covers a flow destroyed while still registered; the update service would otherwise keep a
    // dangling pointer.
    if (registered_)
        Common::UpdateService::Remove(this);
}

void AppleSignInFlow::Update() {
    if (manager_)
        manager_->Update();
}

Engine::Task<void> AppleSignInFlow::Start() {
    if (!manager_) {
        Answer(false);
        return Engine::Task<void>::CompletedTask();
    }
    registered_ = Common::UpdateService::Add(this);
    // Keeps the flow alive while the login is pending, even if nobody else holds it. The callbacks
    // capture a weak pointer, so one that arrives after the flow is gone does nothing.
    keepAlive_ = shared_from_this();
    const std::string rawNonce = GenerateRawNonce();
    std::weak_ptr<SignInFlow> weak = keepAlive_;
    // The login carries only the hash, and the raw nonce travels with the credential, so whoever
    // checks the identity token can hash the one and compare it with the other.
    manager_->LoginWithAppleId(
        Sha256Hex(rawNonce),
        [weak, rawNonce](const Platform::AppleIdCredential& credential) {
            if (auto flow = std::static_pointer_cast<AppleSignInFlow>(weak.lock()))
                flow->LinkOrSignIn(Platform::AuthCredential::Apple(credential.identityToken, rawNonce,
                                                                   credential.authorizationCode))
                    .Forget();
        },
        [weak](const std::string&) {
            if (auto flow = std::static_pointer_cast<AppleSignInFlow>(weak.lock()))
                flow->Answer(false);
        });
    return Engine::Task<void>::CompletedTask();
}

void AppleSignInFlow::OnAnswered() {
    if (registered_) {
        Common::UpdateService::Remove(this);
        registered_ = false;
    }
    // Must stay last: this may release the final reference and destroy the object.
    keepAlive_.reset();
}

std::string AppleSignInFlow::GenerateRawNonce(int length) {
    if (length <= 0)
        throw Engine::ArgumentException("Expected nonce to have positive length");
    const std::size_t alphabetSize = std::strlen(NONCE_ALPHABET);
    std::string nonce;
    // The alphabet has 64 characters, so about a quarter of the 256 byte values are usable. A
    // batch of 16 gives about 4 characters, and batches repeat until the length is reached.
    while (nonce.size() < static_cast<std::size_t>(length)) {
        std::array<unsigned char, 16> bytes{};
        if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
            throw Engine::InvalidOperationException("The random generator failed to make a nonce");
        for (const unsigned char byte : bytes) {
            if (nonce.size() == static_cast<std::size_t>(length))
                break;
            // Bytes beyond the alphabet are dropped, so every character is equally likely.
            if (byte < alphabetSize)
                nonce += NONCE_ALPHABET[byte];
        }
    }
    return nonce;
}

std::string AppleSignInFlow::Sha256Hex(const std::string& text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw Engine::InvalidOperationException("The SHA-256 digest could not be computed");
    static constexpr char hex[] = "0123456789abcdef";
    std::string result;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, and leading zeros stay: byte 10 becomes "0a", so 32 bytes always give
        // 64 digits.
        result += hex[digest[i] >> 4];
        result += hex[digest[i] & 15];
    }
    return result;
}

} // namespace Quorvanel::Zolto
