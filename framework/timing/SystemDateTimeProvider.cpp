#include "framework/timing/SystemDateTimeProvider.h"

#include "engine/resources/Resources.h"

namespace Quorvanel::Common {
namespace {

std::weak_ptr<SystemDateTimeProvider>& Held() {
    static std::weak_ptr<SystemDateTimeProvider> held;
    return held;
}

// An enabled provider that nothing else owns yet stays alive here.
std::shared_ptr<SystemDateTimeProvider>& Kept() {
    static std::shared_ptr<SystemDateTimeProvider> kept;
    return kept;
}

} // namespace

std::shared_ptr<SystemDateTimeProvider> SystemDateTimeProvider::Instance() {
    if (auto held = Held().lock())
        return held;
    auto provider = std::make_shared<SystemDateTimeProvider>();
    // The asset has no fields of its own beyond the base's switch.
    if (const auto json = Engine::Resources::LoadJson(RESOURCE_PATH); json && json->is_object()) {
        provider->autoInitialize = json->value("autoInitialize", false);
    }
    Kept() = provider;
    provider->Enable();
    return provider;
}

void SystemDateTimeProvider::InternalOnEnable() {
    if (auto self = weak_from_this().lock())
        Held() = std::static_pointer_cast<SystemDateTimeProvider>(self);
}

} // namespace Quorvanel::Common
