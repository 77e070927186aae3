#include "engine/text/GlyphRasterizer.h"

namespace Engine {
namespace {

GlyphRasterizer::Function& Current() {
    static GlyphRasterizer::Function function;
    return function;
}

} // namespace

void GlyphRasterizer::Install(Function function) { Current() = std::move(function); }

bool GlyphRasterizer::Installed() { return static_cast<bool>(Current()); }

std::shared_ptr<Texture2D> GlyphRasterizer::Render(const std::string& fontFile, const std::string& utf8,
                                                   int pixelSize) {
    if (!Current() || utf8.empty() || pixelSize <= 0)
        return nullptr;
    return Current()(fontFile, utf8, pixelSize);
}

std::string GlyphRasterizer::Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace Engine
