#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/widgets/IRandomSelector.h"

#include <nlohmann/json_fwd.hpp>

namespace Quorvanel::Common {

// A settings asset that always selects the same index.
class DumbRandomSelector : public IRandomSelector {
public:
    int random = 0;
    int GetNextRandom() override { return random; }
};

QUORVANEL_SERIALIZE_RECORD(DumbRandomSelector, random)

} // namespace Quorvanel::Common
