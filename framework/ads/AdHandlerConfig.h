#pragma once

#include "engine/ui/Color.h"
#include "framework/serialization/EngineSerializationContractResolver.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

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

QUORVANEL_SERIALIZE_RECORD(AdHandlerConfig, androidID, iosID)

} // namespace Quorvanel::Common
