/*
 * Opens TrueType fonts through SDL_ttf on first use and caches them by name or path, size and
 * style; the text measurer takes its metrics from that cache. The first lookup that misses starts
 * SDL_ttf. The cache owns the fonts, so callers must not close them or keep the pointers past
 * Clear. Without a usable font, measuring falls back to the TextMeasurer base class.
 */
#include "engine/sdl/SdlFonts.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace Engine {
namespace {

std::string FileFor(const std::string& name, bool bold, bool italic) {
    const std::string base = name.empty() ? "DejaVuSans" : name;
    if (bold && italic)
        return base + "-BoldOblique.ttf";
    if (bold)
        return base + "-Bold.ttf";
    if (italic)
        return base + "-Oblique.ttf";
    return base + ".ttf";
}

} // namespace

std::string SdlFonts::FontsFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("ZOLTO_FONTS_DIR"); dir && *dir)
        return dir;
    return "/usr/share/fonts/truetype/dejavu";
}

SdlFonts& SdlFonts::Instance() {
    static SdlFonts fonts;
    return fonts;
}

TTF_Font* SdlFonts::Get(const std::string& name, int size, bool bold, bool italic) {
    // Clamped before the key is made, so sizes 0 and 1 share one entry.
    size = std::max(1, size);
    const auto key = std::make_tuple(name, size, bold, italic);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    // A failed start is not cached, so a later call tries again.
    if (!TTF_WasInit() && TTF_Init() != 0)
        return nullptr;
    const std::filesystem::path folder = FontsFolder();
    TTF_Font* font = TTF_OpenFont((folder / FileFor(name, bold, italic)).string().c_str(), size);
    if (!font && (bold || italic)) {
        // a missing style falls back to the regular face with a synthetic style
        font = TTF_OpenFont((folder / FileFor(name, false, false)).string().c_str(), size);
        if (font)
            TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    }
    // The name check ends the recursion: when the default face itself is missing, the result is
    // nullptr.
    if (!font && name != "DejaVuSans")
        font = Get("DejaVuSans", size, bold, italic);
    // A null result is stored too, so a missing font is not looked for on disk at each call.
    fonts_[key] = font;
    return font;
}

TTF_Font* SdlFonts::GetFile(const std::string& path, int size) {
    size = std::max(1, size);
    const auto key = std::make_pair(path, size);
    if (auto it = files_.find(key); it != files_.end())
        return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0)
        return nullptr;
    TTF_Font* font = std::filesystem::exists(path) ? TTF_OpenFont(path.c_str(), size) : nullptr;
    files_[key] = font;
    return font;
}

void SdlFonts::Clear() {
    for (auto& [key, font] : fonts_)
        if (font && TTF_WasInit())
            TTF_CloseFont(font);
    fonts_.clear();
    for (auto& [key, font] : files_)
        if (font && TTF_WasInit())
            TTF_CloseFont(font);
    files_.clear();
}

SdlFonts::~SdlFonts() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    Clear();
    if (TTF_WasInit())
        TTF_Quit();
}

float TtfTextMeasurer::Width(std::string_view utf8, float fontSize, bool bold, bool italic) const {
    // Fonts open at whole sizes, so 15.6 is measured as 16.
    TTF_Font* font =
        SdlFonts::Instance().Get("DejaVuSans", static_cast<int>(std::lround(fontSize)), bold, italic);
    if (!font || utf8.empty())
        return TextMeasurer::Width(utf8, fontSize, bold, italic);
    int w = 0, h = 0;
    // A string_view need not end in a null character, which TTF_SizeUTF8 requires.
    const std::string text(utf8);
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return TextMeasurer::Width(utf8, fontSize, bold, italic);
    return static_cast<float>(w);
}

float TtfTextMeasurer::LineHeight(float fontSize) const {
    TTF_Font* font =
        SdlFonts::Instance().Get("DejaVuSans", static_cast<int>(std::lround(fontSize)), false, false);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : TextMeasurer::LineHeight(fontSize);
}

} // namespace Engine
