#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Color.h"

#include <cstdint>
#include <vector>

namespace Engine {

// A colour gradient laid over the graphic of its object, from its top (time 0) to its bottom (time 1):
// colour keys and alpha keys, each at a time from 0 to 1. The drawn colour is the graphic's colour
// times the gradient's. Writing the keys counts as a change, so a drawer that caches the blend redraws.
// The renderer lays it on untextured and textured images (a turned textured image takes its middle colour);
// the game puts it on no text and no image with holes, which draw without it.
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

    // The gradient's colour at `time`: colours and alphas each blend linearly between their
    // neighbouring keys and hold their end keys' values beyond them; no keys read as opaque white.
    Color Evaluate(float time) const;
    // The times where the blend changes slope (every key's time, clamped to 0..1), sorted, once each.
    std::vector<float> KeyTimes() const;

private:
    std::vector<ColorKey> colorKeys_{{Color::White(), 0.0f}, {Color::White(), 1.0f}};
    std::vector<AlphaKey> alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}};
    std::uint64_t version_ = 1;
};

} // namespace Engine
