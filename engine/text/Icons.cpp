/*
 * Resolves an icon name to a font and a glyph, has the glyph rasterized and keeps the finished
 * sprite for reuse. Get runs the whole path: Find, size limit, cache lookup, Render and, when that
 * gives no texture, Fallback. The cache, the two font paths and the warning flag are static, so a
 * change through SetFontFiles reaches every user of the icons. Texts join the same path once
 * UseForInlineSprites has been called.
 */
#include "engine/text/Icons.h"

#include "engine/core/Console.h"
#include "engine/text/GlyphRasterizer.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>

namespace Engine {
namespace {

using Table = std::unordered_map<std::string, Icons::Glyph>;

Icons::Glyph Symbol(char32_t codePoint) { return {Icons::Font::Symbols, GlyphRasterizer::Utf8(codePoint)}; }
Icons::Glyph Emoji(char32_t codePoint) { return {Icons::Font::Emoji, GlyphRasterizer::Utf8(codePoint)}; }

// Code points of the Material icon font (its ligature names) and of the emoji font.
const Table& Glyphs() {
    // Keys must be in the form Normalize produces: lower case, without the prefix or suffix it
    // strips. Any other key could not be found. Two names may share a glyph, as dice and rolls do,
    // but they get separate cache entries.
    static const Table table{
        {"settings", Symbol(0xE8B8)},
        {"lock", Symbol(0xE897)},
        {"lock_open", Symbol(0xE898)},
        {"add", Symbol(0xE145)},
        {"close", Symbol(0xE5CD)},
        {"info", Symbol(0xE88E)},
        {"home", Symbol(0xE88A)},
        {"casino", Symbol(0xEB40)},
        {"emoji_events", Symbol(0xEA23)},
        {"leaderboard", Symbol(0xF20C)},
        {"storefront", Symbol(0xEA12)},
        {"style", Symbol(0xE41D)},
        {"person", Symbol(0xE7FD)},
        {"mail", Symbol(0xE158)},
        {"play_arrow", Symbol(0xE037)},
        {"volume_up", Symbol(0xE050)},
        {"volume_off", Symbol(0xE04F)},
        {"music_note", Symbol(0xE405)},
        {"music_off", Symbol(0xE440)},
        {"language", Symbol(0xE894)},
        {"check", Symbol(0xE5CA)},
        {"refresh", Symbol(0xE5D5)},
        {"expand_more", Symbol(0xE5CF)},
        {"schedule", Symbol(0xE8B5)},
        {"hourglass_empty", Symbol(0xE88B)},
        {"check_circle", Symbol(0xE86C)},
        {"coin", Emoji(0x1FA99)},
        {"crown", Emoji(0x1F451)},
        {"dice", Emoji(0x1F3B2)},
        {"rolls", Emoji(0x1F3B2)},
        {"star", Emoji(0x2B50)},
        {"trophy", Emoji(0x1F3C6)},
        {"gift", Emoji(0x1F381)},
        {"gem", Emoji(0x1F48E)},
        {"fox", Emoji(0x1F98A)},
        {"tiger", Emoji(0x1F42F)},
        {"bear", Emoji(0x1F43B)},
        {"frog", Emoji(0x1F438)},
        {"owl", Emoji(0x1F989)},
        {"deer", Emoji(0x1F98C)},
        {"wolf", Emoji(0x1F43A)},
        {"panda", Emoji(0x1F43C)},
        {"rabbit", Emoji(0x1F430)},
        {"lion", Emoji(0x1F981)},
        {"dragon", Emoji(0x1F432)},
        {"robot", Emoji(0x1F916)},
        {"cat", Emoji(0x1F431)},
        {"koala", Emoji(0x1F428)},
        {"penguin", Emoji(0x1F427)},
        {"octopus", Emoji(0x1F419)},
        {"unicorn", Emoji(0x1F984)},
        {"smile", Emoji(0x1F642)},
    };
    return table;
}

bool EndsWith(const std::string& text, std::string_view suffix) {
    // The length test comes first because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

// Lower-casing has to precede the two comparisons, whose literals are in lower case.
// ICON_Lock_Open becomes icon_lock_open and then lock_open. Each affix is removed once, so
// icon_icon_coin ends as icon_coin, which is not in the table.
std::string Icons::Normalize(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (out.rfind("icon_", 0) == 0)
        out.erase(0, 5);
    if (EndsWith(out, "_withblackoutline"))
        out.erase(out.size() - 17);
    return out;
}

std::optional<Icons::Glyph> Icons::Find(std::string_view name) {
    const auto it = Glyphs().find(Normalize(name));
    if (it == Glyphs().end())
        return std::nullopt;
    return it->second;
}

const std::string& Icons::FontFile(Font font) { return font == Font::Emoji ? emojiFont_ : symbolsFont_; }

// Uses the size as given and caches nothing, unlike Get.
std::shared_ptr<Texture2D> Icons::Render(const Glyph& glyph, int pixelSize) {
    return GlyphRasterizer::Render(FontFile(glyph.font), glyph.utf8, pixelSize);
}

SpritePtr Icons::Get(std::string_view name, int pixelSize) {
    const std::optional<Glyph> glyph = Find(name);
    if (!glyph)
        return nullptr;
    // Limited before the key is built, so requests for 300 and 256 pixels share one entry, and
    // zero or negative sizes become 8.
    pixelSize = std::clamp(pixelSize, 8, 256);
    const auto key = std::make_pair(Normalize(name), pixelSize);
    if (auto it = cache_.find(key); it != cache_.end())
        return it->second;
    std::shared_ptr<Texture2D> texture = Render(*glyph, pixelSize);
    if (!texture) {
        // One flag serves all icons: after the first failure, others fall back silently until
        // ClearCache resets it.
        if (!missLogged_) {
            missLogged_ = true;
            Console::LogWarning("The icon \"" + key.first + "\" cannot be drawn from " +
                                FontFile(glyph->font) + "; icons are drawn as plain rings");
        }
        texture = Fallback(pixelSize);
    }
    texture->SetName("icon:" + key.first);
    // The rectangle follows the texture's own size, since a rasterizer may return other dimensions
    // than the square asked for.
    auto sprite = Sprite::Create(
        texture, UIRect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
    sprite->SetName("icon:" + key.first);
    // Fallback rings are cached too, so a rasterizer installed later has no effect on this name
    // and size until ClearCache runs.
    cache_[key] = sprite;
    return sprite;
}

// Draws the ring by each pixel's distance d from the centre. For 100 pixels the centre is 49.5 and
// the radii are 42 and 26. The first factor fades the outer edge, the second the inner one, each
// over one pixel: at d = 42 coverage is 0.5, at d = 34 it is 1, and at d = 20 it is 0.
std::shared_ptr<Texture2D> Icons::Fallback(int pixelSize) {
    auto texture = std::make_shared<Texture2D>(pixelSize, pixelSize);
    const float centre = (pixelSize - 1) * 0.5f;
    const float outer = pixelSize * 0.42f;
    const float inner = pixelSize * 0.26f;
    for (int y = 0; y < pixelSize; ++y) {
        for (int x = 0; x < pixelSize; ++x) {
            const float d = std::hypot(x - centre, y - centre);
            const float coverage =
                std::clamp(outer - d + 0.5f, 0.0f, 1.0f) * std::clamp(d - inner + 0.5f, 0.0f, 1.0f);
            texture->SetPixel(x, y, Color::White().WithAlpha(coverage));
        }
    }
    texture->Apply();
    return texture;
}

void Icons::SetFontFiles(std::string symbols, std::string emoji) {
    symbolsFont_ = std::move(symbols);
    emojiFont_ = std::move(emoji);
    // The cache key holds no font path, so sprites from the former fonts would otherwise still be
    // returned.
    ClearCache();
}

void Icons::UseForInlineSprites() {
    Text::SetInlineSpriteSource(
        [](const std::string& name, int pixelHeight) { return Get(name, pixelHeight); });
}

void Icons::ClearCache() {
    cache_.clear();
    missLogged_ = false;
}

} // namespace Engine
