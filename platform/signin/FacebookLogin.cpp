/*
 * Keeps the installed login in one shared slot, which Current fills on demand.
 */
#include "platform/signin/FacebookLogin.h"

namespace Platform {

namespace {

std::shared_ptr<FacebookLogin>& Installed() {
    static std::shared_ptr<FacebookLogin> login;
    return login;
}

} // namespace

FacebookLogin& FacebookLogin::Current() {
    auto& login = Installed();
    if (!login)
        login = std::make_shared<UnsupportedFacebookLogin>();
    return *login;
}

void FacebookLogin::SetCurrent(std::shared_ptr<FacebookLogin> login) { Installed() = std::move(login); }

} // namespace Platform
