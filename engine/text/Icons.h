#pragma once

#include "engine/ui/Sprite.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

// The game's icons by name: "settings", "lock", "add", "close", "info", "casino", "emoji_events",
// "leaderboard", "storefront", "style", ... come from the Material icon font; "coin", "crown",
// "dice", "star" and the avatars' animals from the colour emoji font. Names are matched without case,
// and a leading "icon_" and a trailing "_withblackoutline" are ignored, so the texts' inline sprite
// names ("icon_Crown", "Icon_Coin_WithBlackOutline") find theirs.
// Monochrome icons are white (tint them with the image's colour); emoji keep their colours. When a
// font file or the glyph rasterizer is missing, a drawn stand-in (a white ring) takes the icon's place
// and the first miss is logged once.
class Icons {
public:
    enum class Font { Symbols, Emoji };
    struct Glyph {
        Font font = Font::Symbols;
        std::string utf8;
    };

    static constexpr const char* SYMBOLS_FONT =
        "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
    static constexpr const char* EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    static constexpr int DEFAULT_SIZE = 96;

    // The canonical name ("icon_Crown" -> "crown").
    static std::string Normalize(std::string_view name);
    static std::optional<Glyph> Find(std::string_view name);
    static bool Exists(std::string_view name) { return Find(name).has_value(); }
    // nullptr for an unknown name; the sprite is named "icon:<canonical name>" and cached per size.
    static SpritePtr Get(std::string_view name, int pixelSize = DEFAULT_SIZE);
    // Raw pixels of a glyph (nullptr when it cannot be drawn), for callers that compose pictures.
    static std::shared_ptr<Texture2D> Render(const Glyph& glyph, int pixelSize);
    // Font files in place of the system's (tests point them at a missing file).
    static void SetFontFiles(std::string symbols, std::string emoji);
    static void ClearCache();
    // Makes the texts draw their <sprite name="..."> tags with these icons.
    static void UseForInlineSprites();

private:
    static std::shared_ptr<Texture2D> Fallback(int pixelSize);
    static const std::string& FontFile(Font font);

    static inline std::map<std::pair<std::string, int>, SpritePtr> cache_;
    static inline std::string symbolsFont_ = SYMBOLS_FONT;
    static inline std::string emojiFont_ = EMOJI_FONT;
    static inline bool missLogged_ = false;
};

} // namespace Engine
