#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Platform {

// An Apple ID credential: the identity token and the authorization code bound to the hashed nonce
// of the request. Both are secrets and never logged.
struct AppleIdCredential {
    std::string identityToken;
    std::string authorizationCode;
};

// The Apple sign-in plug-in. Its callbacks are delivered only from Update, which the caller runs once
// a frame while a login is pending. There is none on the desktop (Factory answers no manager).
class AppleSignInManager {
public:
    using Success = std::function<void(const AppleIdCredential&)>;
    using Failure = std::function<void(const std::string& error)>;

    virtual ~AppleSignInManager() = default;

    // A login asking for the full name and the e-mail address.
    virtual void LoginWithAppleId(const std::string& hashedNonce, Success onSuccess, Failure onError) = 0;
    virtual void Update() = 0;

    // Makes the platform's manager, or nothing where Apple sign-in is not supported.
    using Factory = std::function<std::unique_ptr<AppleSignInManager>()>;
    static std::unique_ptr<AppleSignInManager> Create();
    // Replaces the factory (empty restores the platform's: none on the desktop).
    static void SetFactory(Factory factory);
};

} // namespace Platform
