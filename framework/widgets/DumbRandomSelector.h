#pragma once

#include <nlohmann/json.hpp>

#include "framework/widgets/IRandomSelector.h"

namespace Quorvanel::Common {

// A settings asset that always selects the same index.
class DumbRandomSelector : public IRandomSelector {
public:
    int random = 0;
    int GetNextRandom() override { return random; }
};

inline void from_json(const nlohmann::json& json, DumbRandomSelector& selector) { selector.random = json.value("random", 0); }

} // namespace Quorvanel::Common
