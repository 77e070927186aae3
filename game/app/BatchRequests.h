#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "game/app/ApiRequest.h"

#include <vector>

namespace Quorvanel::Zolto {

// The body of one post to the gateway: {"requests": [...]}.
struct BatchRequests {
    std::vector<ApiRequest> requests;

    QUORVANEL_SERIALIZE_FIELDS(BatchRequests, requests)
};

} // namespace Quorvanel::Zolto
