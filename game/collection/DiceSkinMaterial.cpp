/*
 * Fills a dice skin from JSON, with one helper handling both colours.
 */
#include "game/collection/DiceSkinMaterial.h"

#include "engine/core/Exceptions.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Zolto {

namespace {

void ReadColor(const nlohmann::json& json, const char* key, Engine::Color& color) {
    const auto found = json.find(key);
    if (found == json.end())
        return;
    const auto parsed = Engine::Color::Parse(found->get<std::string>());
    if (!parsed)
        throw Engine::FormatException(std::string("The dice skin colour \"") + key + "\" is not a colour");
    color = *parsed;
}

} // namespace

// Members are filled in order, so a bad "pipColor" throws after the name and face colour have
// already been replaced; discard the material then.
void from_json(const nlohmann::json& json, DiceSkinMaterial& material) {
    material.name = json.value("name", std::string());
    ReadColor(json, "faceColor", material.faceColor);
    ReadColor(json, "pipColor", material.pipColor);
}

} // namespace Quorvanel::Zolto
