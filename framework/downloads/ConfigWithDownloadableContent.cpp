/*
 * Converts the config record to and from JSON, with ReadText handling each member on the way in.
 */
#include "framework/downloads/ConfigWithDownloadableContent.h"

namespace Quorvanel::Common {
namespace {

// A missing or null member leaves the value as it was, which is empty in a fresh record; a
// non-string throws.
void ReadText(const nlohmann::json& json, const char* member, std::string& value) {
    if (const auto it = json.find(member); it != json.end() && !it->is_null()) {
        value = it->get<std::string>();
    }
}

} // namespace

void to_json(nlohmann::json& json, const ConfigWithDownloadableContent& config) {
    json = nlohmann::json{{"name", config.name}, {"url", config.url}, {"content", config.content}};
}

void from_json(const nlohmann::json& json, ConfigWithDownloadableContent& config) {
    // find on an array or a number just reports nothing found, so without this check such input
    // would pass as an empty record.
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, std::string("type must be object, but is ") + json.type_name(), &json);
    }
    ReadText(json, "name", config.name);
    ReadText(json, "url", config.url);
    ReadText(json, "content", config.content);
}

} // namespace Quorvanel::Common
