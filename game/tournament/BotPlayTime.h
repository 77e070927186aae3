#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/timing/DateTime.h"

#include <cstdint>

namespace Quorvanel::Zolto {

// One planned game of a bot user: when it is played and what it scores.
struct BotPlayTime {
    Common::DateTime PlayTime;
    std::int32_t ScoreToAdd = 0;

    bool operator==(const BotPlayTime&) const = default;

    QUORVANEL_SERIALIZE_FIELDS(BotPlayTime, PlayTime, ScoreToAdd)
};

} // namespace Quorvanel::Zolto
