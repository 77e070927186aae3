/*
 * Holds one process-wide factory for Apple sign-in managers; Create calls it anew each time and
 * returns null while none is set, so callers must check.
 */
#include "platform/signin/AppleSignInManager.h"

namespace Platform {

namespace {

AppleSignInManager::Factory& InstalledFactory() {
    static AppleSignInManager::Factory factory;
    return factory;
}

} // namespace

std::unique_ptr<AppleSignInManager> AppleSignInManager::Create() {
    const auto& factory = InstalledFactory();
    return factory ? factory() : nullptr;
}

void AppleSignInManager::SetFactory(Factory factory) { InstalledFactory() = std::move(factory); }

} // namespace Platform
