#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"

#include <vector>

namespace Quorvanel::Common {

// Texture scaling (bilinear) and box blurring, used when a screen captures itself as a blurred
// background.
struct TextureTools {
    // In place; the source must be at least 2 pixels wide and high.
    static void Scale(Engine::Texture2D& texture, int newWidth, int newHeight);
    static void Blur(Engine::Texture2D& texture, int blurFactor, int passes);
    static std::vector<Engine::Color> BlurImage(const std::vector<Engine::Color>& originalPixels, int width,
                                                int height, int blurFactor, int passes);
    // The plain average of the (2 * blurFactor + 1)-sided square around (x, y), inside the image.
    static Engine::Color CalculateAverage(const std::vector<Engine::Color>& pixels, int x, int y, int width,
                                          int height, int blurFactor);
    static Engine::Color ColorLerpUnclamped(const Engine::Color& c1, const Engine::Color& c2, float value) {
        return Engine::LerpUnclamped(c1, c2, value);
    }
};

} // namespace Quorvanel::Common
