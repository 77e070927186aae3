#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"

#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// Where the game goes when a notification or a news item is opened: a screen or popup name, the
// page of the home screen, and an element of that page.
struct RedirectionConfig {
    std::string screen;
    int page = 0;
    std::optional<std::string> element;

    bool operator==(const RedirectionConfig&) const = default;
};

QUORVANEL_SERIALIZE_RECORD(RedirectionConfig, screen, page, element)

} // namespace Quorvanel::Zolto
