/*
 * Builds provider credentials, searches failures for an error code and holds the installed
 * authentication service. The slot is filled with the local service when Current finds it empty,
 * which also happens after SetCurrent with null.
 */
#include "platform/auth/AuthService.h"

#include "platform/auth/LocalAuthService.h"

namespace Platform {

namespace {

std::shared_ptr<AuthService>& Installed() {
    static std::shared_ptr<AuthService> service;
    return service;
}

} // namespace

AuthCredential AuthCredential::Facebook(std::string accessToken) {
    return AuthCredential{FACEBOOK, {}, std::move(accessToken), {}, {}};
}

AuthCredential AuthCredential::Google(std::string idToken, std::string accessToken) {
    return AuthCredential{GOOGLE, std::move(idToken), std::move(accessToken), {}, {}};
}

AuthCredential AuthCredential::Apple(std::string idToken, std::string rawNonce,
                                     std::string authorizationCode) {
    return AuthCredential{APPLE, std::move(idToken), {}, std::move(rawNonce), std::move(authorizationCode)};
}

// Rethrowing is the way to see the type behind an exception_ptr. The search then descends: an
// aggregate holding an AuthException with CredentialAlreadyInUse is matched through its inner
// list. Null ends the recursion with false.
bool AuthException::HasErrorCode(const std::exception_ptr& failure, AuthErrorCode code) {
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const AuthException& error) {
        // AuthException derives from Engine::Exception, so its handler must stand before the
        // general one, or its code would never be compared.
        return error.ErrorCode() == code || HasErrorCode(error.InnerException(), code);
    } catch (const Engine::AggregateException& error) {
        for (const auto& inner : error.InnerExceptions()) {
            if (HasErrorCode(inner, code))
                return true;
        }
        return HasErrorCode(error.InnerException(), code);
    } catch (const Engine::Exception& error) {
        return HasErrorCode(error.InnerException(), code);
    } catch (...) {
        return false;
    }
}

std::string AuthService::CurrentUserId() const {
    const auto user = CurrentUser();
    return user ? user->userId : std::string();
}

AuthService& AuthService::Current() {
    auto& service = Installed();
    if (!service)
        service = std::make_shared<LocalAuthService>();
    return *service;
}

void AuthService::SetCurrent(std::shared_ptr<AuthService> service) { Installed() = std::move(service); }

} // namespace Platform
