#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/Color.h"

namespace Quorvanel::Common {

// The ad unit ids of one format: this platform's, and the other platform's.
struct AdHandlerConfig {
    std::string androidID;
    std::string iosID;
    const std::string& ID() const { return androidID; }
};

struct BannerHandlerConfig : AdHandlerConfig {
    Engine::Color backgroundColor{1, 1, 1, 1};
};

inline void from_json(const nlohmann::json& json, AdHandlerConfig& config) {
    config.androidID = json.value("androidID", std::string());
    config.iosID = json.value("iosID", std::string());
}

} // namespace Quorvanel::Common
