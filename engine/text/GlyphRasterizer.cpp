/*
 * Holds one process-wide rasterizer function and passes glyph requests to it.
 */
#include "engine/text/GlyphRasterizer.h"

#include "engine/core/Utf8.h"

namespace Engine {
namespace {

GlyphRasterizer::Function& Current() {
    // Created on first use, so Install also works during the static initialisation of other files.
    static GlyphRasterizer::Function function;
    return function;
}

} // namespace

void GlyphRasterizer::Install(Function function) { Current() = std::move(function); }

bool GlyphRasterizer::Installed() { return static_cast<bool>(Current()); }

std::shared_ptr<Texture2D> GlyphRasterizer::Render(const std::string& fontFile, const std::string& utf8,
                                                   int pixelSize) {
    // Calling an empty std::function would throw, so a missing rasterizer gives nullptr here.
    if (!Current() || utf8.empty() || pixelSize <= 0)
        return nullptr;
    return Current()(fontFile, utf8, pixelSize);
}

std::string GlyphRasterizer::Utf8(char32_t c) {
    std::string out;
    AppendUtf8(c, out);
    return out;
}

} // namespace Engine
