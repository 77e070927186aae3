#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "game/app/RedirectionConfig.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvanel::Zolto {

// The data string of every local notification, as JSON {"ID", "Redirection", "Rewards"}.
struct NotifData {
    std::string ID;
    std::optional<RedirectionConfig> Redirection;
    std::optional<std::vector<std::string>> Rewards;

    bool operator==(const NotifData&) const = default;

    // The keys in the order ID, Redirection, Rewards; absent values written as null.
    std::string ToJson() const;
    // The data of a notification the device hands back: outside input. Throws for a text that is not
    // such an object or has no text ID.
    static NotifData Parse(std::string_view text);
};

QUORVANEL_SERIALIZE_RECORD(NotifData, ID, Redirection, Rewards)

} // namespace Quorvanel::Zolto
