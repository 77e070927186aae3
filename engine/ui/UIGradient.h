#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Color.h"

#include <cstdint>
#include <vector>

namespace Engine {

// A colour gradient laid over the graphic of its object: colour keys and alpha keys, each at a time
// from 0 to 1. Writing the keys counts as a change, so a drawer that caches the blend redraws.
class UIGradient : public Component {
public:
    struct ColorKey {
        Color color;
        float time = 0.0f;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
    };

    const std::vector<ColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& AlphaKeys() const { return alphaKeys_; }
    void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
        colorKeys_ = std::move(colorKeys);
        alphaKeys_ = std::move(alphaKeys);
        ++version_;
    }
    std::uint64_t Version() const { return version_; }

private:
    std::vector<ColorKey> colorKeys_{{Color::White(), 0.0f}, {Color::White(), 1.0f}};
    std::vector<AlphaKey> alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}};
    std::uint64_t version_ = 1;
};

} // namespace Engine
