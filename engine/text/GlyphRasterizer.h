#pragma once

#include "engine/ui/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

// Turns one glyph of a font file into pixels. The window backend installs the real one (TrueType
// with colour bitmap glyphs); without it, or when the font file or the glyph is missing, Render
// gives nullptr and callers draw their own fallback.
class GlyphRasterizer {
public:
    // utf8: the glyph's text (one code point, or an emoji sequence); pixelSize: the wanted height.
    // The result is white for monochrome glyphs (tinted by the caller) or in colour for colour ones.
    using Function = std::function<std::shared_ptr<Texture2D>(const std::string& fontFile,
                                                              const std::string& utf8, int pixelSize)>;

    static void Install(Function function);
    static bool Installed();
    static std::shared_ptr<Texture2D> Render(const std::string& fontFile, const std::string& utf8,
                                             int pixelSize);
    // One code point as UTF-8.
    static std::string Utf8(char32_t codePoint);
};

} // namespace Engine
