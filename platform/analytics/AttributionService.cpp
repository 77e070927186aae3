#include "platform/analytics/AttributionService.h"

namespace Platform {

AttributionService& AttributionService::Instance() {
    static AttributionService instance;
    return instance;
}

void AttributionService::Initialize(const std::string& /*developerKey: never kept nor logged*/, const std::string& appId) { appId_ = appId; }

void AttributionService::LogEvent(const std::string& name, std::map<std::string, std::string> values) { recorded_.push_back({name, std::move(values)}); }

void AttributionService::ResetForTests() { *this = AttributionService{}; }

} // namespace Platform
