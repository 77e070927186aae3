/*
 * Resizes and blurs textures on the CPU. Scale and Blur read the pixels into a vector, compute a
 * new one, write it back and call Apply; BlurImage does the same work on plain pixel vectors,
 * without a texture.
 */
#include "framework/ui/TextureTools.h"

#include "engine/core/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

void TextureTools::Scale(Engine::Texture2D& texture, int newWidth, int newHeight) {
    const int w = texture.Width();
    const int h = texture.Height();
    // Each sample also reads the next column and the next row, so a single column or row would
    // leave no neighbour to blend with.
    if (w < 2 || h < 2)
        throw Engine::ArgumentException("TextureTools.Scale needs a texture of at least 2 x 2 pixels");
    if (newWidth <= 0 || newHeight <= 0)
        throw Engine::ArgumentException("TextureTools.Scale needs a positive size");
    const std::vector<Engine::Color> source = texture.GetPixels();
    std::vector<Engine::Color> target(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight));
    // Dividing by newWidth keeps the largest position below w - 1, so xFloor + 1 stays inside the
    // row. From 5 to 8 pixels the ratio is 0.5, and x = 7 reads 3.5: an equal blend of columns 3
    // and 4.
    const float ratioX = static_cast<float>(w - 1) / static_cast<float>(newWidth);
    const float ratioY = static_cast<float>(h - 1) / static_cast<float>(newHeight);
    const int w2 = newWidth;
    for (int y = 0; y < newHeight; ++y) {
        const int yFloor = static_cast<int>(std::floor(static_cast<float>(y) * ratioY));
        const float ty = static_cast<float>(y) * ratioY - static_cast<float>(yFloor);
        const int y1 = yFloor * w;
        const int y2 = (yFloor + 1) * w;
        const int yw = y * w2;
        for (int x = 0; x < w2; ++x) {
            const float xPos = static_cast<float>(x) * ratioX;
            const int xFloor = static_cast<int>(std::floor(xPos));
            const float tx = xPos - static_cast<float>(xFloor);
            const Engine::Color bottom = ColorLerpUnclamped(source[y1 + xFloor], source[y1 + xFloor + 1], tx);
            const Engine::Color top = ColorLerpUnclamped(source[y2 + xFloor], source[y2 + xFloor + 1], tx);
            target[yw + x] = ColorLerpUnclamped(bottom, top, ty);
        }
    }
    // The texture takes its new size before the pixels are set, because the target holds newWidth
    // * newHeight of them.
    texture.Reinitialize(newWidth, newHeight);
    texture.SetPixels(std::move(target));
    texture.Apply();
}

void TextureTools::Blur(Engine::Texture2D& texture, int blurFactor, int passes) {
    texture.SetPixels(BlurImage(texture.GetPixels(), texture.Width(), texture.Height(), blurFactor, passes));
    texture.Apply();
}

std::vector<Engine::Color> TextureTools::BlurImage(const std::vector<Engine::Color>& originalPixels,
                                                   int width, int height, int blurFactor, int passes) {
    std::vector<Engine::Color> result = originalPixels;
    for (int pass = 0; pass < passes; ++pass) {
        // Each pass writes to a separate buffer, so an average never mixes in pixels already
        // blurred in the same pass. With no passes the result is a plain copy.
        std::vector<Engine::Color> next(result.size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                next[static_cast<size_t>(y) * width + x] =
                    CalculateAverage(result, x, y, width, height, blurFactor);
        result = std::move(next);
    }
    return result;
}

Engine::Color TextureTools::CalculateAverage(const std::vector<Engine::Color>& pixels, int x, int y,
                                             int width, int height, int blurFactor) {
    Engine::Color sum(0, 0, 0, 0);
    int count = 0;
    // The window is clipped at the borders and the divisor is the number of pixels really visited.
    // With a blurFactor of 1, a corner of a 3 x 3 image averages 4 pixels, an edge 6 and the
    // centre 9.
    for (int yy = std::max(0, y - blurFactor); yy <= std::min(height - 1, y + blurFactor); ++yy) {
        for (int xx = std::max(0, x - blurFactor); xx <= std::min(width - 1, x + blurFactor); ++xx) {
            sum = sum + pixels[static_cast<size_t>(yy) * width + xx];
            ++count;
        }
    }
    // A negative blurFactor gives an empty window; the zero sum is then returned without a
    // division.
    return count > 0 ? sum * (1.0f / static_cast<float>(count)) : sum;
}

} // namespace Quorvanel::Common
