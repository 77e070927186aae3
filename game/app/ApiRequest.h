#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/server/Error.h"
#include "framework/server/Headers.h"
#include "game/app/ApiResponse.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// One sub-request of a game-server batch. The path is the caller's, below the API prefix, and may
// carry its own query. The callbacks are never written: OnSuccess runs for a 2xx sub-answer,
// OnError for any other outcome; either may be empty.
struct ApiRequest {
    std::string method;
    std::string path;
    std::optional<std::string> body;
    std::optional<Common::Headers> headers;
    std::function<void(const ApiResponse&)> OnSuccess;
    std::function<void(const Common::Error&)> OnError;
};

// {"method", "path", "body", "headers"} in this order; absent values are null.
QUORVANEL_SERIALIZE_RECORD(ApiRequest, method, path, body, headers)

} // namespace Quorvanel::Zolto
