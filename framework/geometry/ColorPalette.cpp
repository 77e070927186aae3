/*
 * Reads colours from JSON, looks them up by index or ratio and blends ranges of them. Both lookups
 * end in the index version of GetColor, which clamps the index and rejects an empty palette.
 * Listeners are told after a blend, but not after from_json, which fills the list silently.
 */
#include "framework/geometry/ColorPalette.h"

#include "engine/core/Exceptions.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Quorvanel::Common {

namespace {

float HexByte(const std::string& text, size_t at) {
    return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0F;
}

glm::vec4 ParseColor(const nlohmann::json& json) {
    if (json.is_string()) {
        const auto text = json.get<std::string>();
        const bool wellFormed = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                                text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!wellFormed) {
            throw Engine::FormatException("ColorPalette: \"" + text +
                                          "\" is not a colour of the form #RRGGBB or #RRGGBBAA");
        }
        // "#FF8000" gives 1, 128 / 255 = 0.502, 0 and alpha 1.
        return {HexByte(text, 1), HexByte(text, 3), HexByte(text, 5),
                text.size() == 9 ? HexByte(text, 7) : 1.0F};
    }
    return {json.at("r").get<float>(), json.at("g").get<float>(), json.at("b").get<float>(),
            json.value("a", 1.0F)};
}

} // namespace

const glm::vec4& ColorPalette::GetColor(int index) const {
    // Must come before the clamp, whose upper bound would be -1 here.
    if (colors.empty()) {
        throw Engine::InvalidOperationException(
            "ColorPalette has no colour. Action: add at least one colour to the palette");
    }
    return colors[static_cast<size_t>(std::clamp(index, 0, NColor() - 1))];
}

const glm::vec4& ColorPalette::GetColor(float ratio) const {
    // The cast truncates: with 5 colours, 0.5 gives index 2 and 0.99 gives 3, so the last colour
    // needs a ratio of 1.
    return GetColor(static_cast<int>(static_cast<float>(NColor() - 1) * ratio));
}

void ColorPalette::FillTilesWithColorLerp(int startIndex, int lastIndex) {
    if (startIndex < 0 || lastIndex >= NColor()) {
        return;
    }
    const glm::vec4 from = colors[static_cast<size_t>(startIndex)];
    const glm::vec4 to = colors[static_cast<size_t>(lastIndex)];
    for (int i = startIndex + 1; i < lastIndex; ++i) {
        // The end colours stay: from 0 to 4, index 1 gets ratio 0.25.
        const float ratio = static_cast<float>(i - startIndex) / static_cast<float>(lastIndex - startIndex);
        colors[static_cast<size_t>(i)] = from + (to - from) * ratio;
    }
    NotifyChanged();
}

void from_json(const nlohmann::json& json, ColorPalette& palette) {
    // A missing "colors" key leaves the palette empty.
    palette.colors.clear();
    for (const auto& entry : json.value("colors", nlohmann::json::array())) {
        palette.colors.push_back(ParseColor(entry));
    }
}

} // namespace Quorvanel::Common
