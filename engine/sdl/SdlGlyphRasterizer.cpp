/*
 * Turns a glyph from a font file into a texture of an exact pixel height. Install registers Render
 * with GlyphRasterizer and starts SDL_ttf, without which Render returns null. Render gets the font
 * from SdlFonts, lets SDL_ttf draw it, converts the result to RGBA32 and passes it to Resample for
 * scaling. Each failing step yields null.
 */
#include "engine/sdl/SdlGlyphRasterizer.h"

#include "engine/sdl/SdlFonts.h"
#include "engine/text/GlyphRasterizer.h"
#include "engine/text/Icons.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace Engine {
namespace {

// Box-filtered copy of an RGBA32 surface (rows top to bottom) into a texture of the given size
// (rows bottom to top), averaging premultiplied colours so edges keep no dark fringe.
std::shared_ptr<Texture2D> Resample(const SDL_Surface* surface, int width, int height) {
    auto texture = std::make_shared<Texture2D>(width, height);
    const auto* pixels = static_cast<const Uint8*>(surface->pixels);
    // Source pixels per target pixel: a 128 pixel high surface drawn at 32 gives sy = 4, so each
    // target row averages four source rows.
    const float sx = static_cast<float>(surface->w) / width;
    const float sy = static_cast<float>(surface->h) / height;
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(y * sy);
        // At least one source row is read even when enlarging. With 10 rows stretched to 20, sy is
        // 0.5 and row 0 would otherwise cover rows 0 to 0 and average nothing.
        const int y1 = std::max(y0 + 1, std::min(surface->h, static_cast<int>((y + 1) * sy)));
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(x * sx);
            const int x1 = std::max(x0 + 1, std::min(surface->w, static_cast<int>((x + 1) * sx)));
            float r = 0, g = 0, b = 0, a = 0;
            for (int v = y0; v < y1; ++v) {
                for (int u = x0; u < x1; ++u) {
                    const Uint8* p = pixels + v * surface->pitch + u * 4;
                    const float alpha = p[3] / 255.0f;
                    r += p[0] / 255.0f * alpha;
                    g += p[1] / 255.0f * alpha;
                    b += p[2] / 255.0f * alpha;
                    a += alpha;
                }
            }
            const float n = static_cast<float>((y1 - y0) * (x1 - x0));
            // Colour is divided by the summed alpha, but alpha by the pixel count: one opaque
            // white and one clear pixel give white at half alpha.
            const Color c = a > 0 ? Color(r / a, g / a, b / a, a / n) : Color::Clear();
            texture->SetPixel(x, height - 1 - y, c);
        }
    }
    texture->Apply();
    return texture;
}

} // namespace

void SdlGlyphRasterizer::Install() {
    if (!TTF_WasInit())
        TTF_Init();
    GlyphRasterizer::Install(&SdlGlyphRasterizer::Render);
    Icons::UseForInlineSprites();
}

std::shared_ptr<Texture2D> SdlGlyphRasterizer::Render(const std::string& fontFile, const std::string& utf8,
                                                      int pixelSize) {
    if (!TTF_WasInit() || pixelSize <= 0)
        return nullptr;
    TTF_Font* font = SdlFonts::Instance().GetFile(fontFile, pixelSize);
    if (!font)
        return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba)
        return nullptr;
    // a fixed-size colour font draws at its own strike size: scale to the wanted height
    const int height = pixelSize;
    // Keeps the proportions: a 136 x 128 surface at pixelSize 32 becomes 34 wide. The inner max
    // avoids a division by zero, the outer one a texture without columns.
    const int width = std::max(1, rgba->w * pixelSize / std::max(1, rgba->h));
    SDL_LockSurface(rgba);
    auto texture = Resample(rgba, width, height);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

} // namespace Engine
