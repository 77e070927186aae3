/*
 * Gathers attribution events in one process-wide object, in call order and in memory only; the
 * first access also registers a callback that restores its default state.
 */
#include "platform/analytics/AttributionService.h"

#include "engine/core/ServiceResets.h"

namespace Platform {

AttributionService& AttributionService::Instance() {
    static AttributionService instance;
    // Being a function-local static, the registration runs once however often Instance is called.
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register([] { Instance().ResetForTests(); });
    return instance;
}

void AttributionService::Initialize(const std::string& /*developerKey: never kept nor logged*/,
                                    const std::string& appId) {
    appId_ = appId;
}

void AttributionService::LogEvent(const std::string& name, std::map<std::string, std::string> values) {
    recorded_.push_back({name, std::move(values)});
}

void AttributionService::ResetForTests() { *this = AttributionService{}; }

} // namespace Platform
