#pragma once

#include "engine/ui/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct TextStyle {
    std::optional<Color> color;
    std::optional<float> alpha;
    std::optional<float> size;       // absolute size in UI units
    std::optional<float> sizeFactor; // "<size=150%>"
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    std::string link;   // id of the enclosing <link>
    std::string sprite; // an inline sprite (the span's text is empty)
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextSpan {
    std::string text;
    TextStyle style;
};

// The rich-text tags of the UI's texts: <b>, <i>, <u>, <s>, <color=#RRGGBB[AA]|name>,
// <alpha=#AA>, <size=N|N%>, <link="id"> (or <link=id>), <sprite name="x"> (or <sprite="x">,
// <sprite=N>), <br>, <uppercase>/<allcaps>, <lowercase>, <nobr>, <noparse>. A tag that is not one of
// these stays in the text as written.
class RichText {
public:
    static std::vector<TextSpan> Parse(std::string_view text);
    // The text without tags (what a reader sees; inline sprites are left out).
    static std::string StripTags(std::string_view text);
};

} // namespace Engine
