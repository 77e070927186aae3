/*
 * Turns notification data into JSON text and back, checking the ID before the whole record is
 * converted.
 */
#include "game/app/NotifData.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Zolto {

std::string NotifData::ToJson() const {
    nlohmann::ordered_json json = *this;
    return json.dump();
}

NotifData NotifData::Parse(std::string_view text) {
    const auto json = Engine::ParseExternalJson(text);
    // For JSON that is not an object, id is end() and the first test below already throws.
    const auto id = json.is_object() ? json.find("ID") : json.end();
    if (!json.is_object() || id == json.end() || !id->is_string())
        throw Engine::FormatException("The notification data is not an object with a text \"ID\"");
    return json.get<NotifData>();
}

} // namespace Quorvanel::Zolto
