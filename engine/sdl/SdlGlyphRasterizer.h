#pragma once

#include "engine/ui/Sprite.h"

#include <memory>
#include <string>

namespace Engine {

// The glyph rasterizer of the engine's SDL backend: SDL_ttf (FreeType) draws the glyph in colour
// where the font has colour bitmaps (the emoji font's fixed-size strikes, drawn at their own size and
// scaled), white otherwise. The fonts stay open in SdlFonts.
class SdlGlyphRasterizer {
public:
    // Installs it as the GlyphRasterizer and the icons as the texts' inline sprites; initialises
    // SDL_ttf when needed.
    static void Install();
    static std::shared_ptr<Texture2D> Render(const std::string& fontFile, const std::string& utf8,
                                             int pixelSize);
};

} // namespace Engine
