#pragma once

#include "engine/core/Event.h"

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace Quorvanel::Common {

// A settings asset holding an ordered list of colours; views that draw from it listen to onChanged_.
class ColorPalette {
public:
    std::vector<glm::vec4> colors;
    Engine::EventSource<const ColorPalette&>& OnChanged() { return onChanged_; }

    int NColor() const { return static_cast<int>(colors.size()); }
    // Clamped to the palette; the palette must hold at least one colour.
    const glm::vec4& GetColor(int index) const;
    const glm::vec4& GetColor(float ratio) const;
    // Every colour strictly between the two indices becomes their linear blend, then onChanged_.
    void FillTilesWithColorLerp(int startIndex, int lastIndex);
    void NotifyChanged() { onChanged_.Invoke(*this); }

private:
    Engine::Event<const ColorPalette&> onChanged_;
};

// Reads {"colors": [...]} whose entries are {"r", "g", "b", "a"} objects or "#RRGGBB[AA]" texts.
void from_json(const nlohmann::json& json, ColorPalette& palette);

} // namespace Quorvanel::Common
