#pragma once

#include "engine/ui/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Quorvanel::Zolto {

// The look of a die: the built-in resource "DiceSkinMaterials/<id>", whose name is the skin's id.
struct DiceSkinMaterial {
    std::string name;
    Engine::Color faceColor = Engine::Color::White();
    Engine::Color pipColor = Engine::Color::Black();
};

// Colours as "#RRGGBB" texts; a missing member keeps its default, a colour that does not parse throws.
void from_json(const nlohmann::json& json, DiceSkinMaterial& material);

} // namespace Quorvanel::Zolto
