#pragma once

#include "engine/ui/RichText.h"
#include "engine/ui/UIRect.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// One laid-out piece of text of a single style, in the text rectangle's local units.
struct TextPiece {
    std::string text;
    TextStyle style;
    float fontSize = 14.0f;
    UIRect box; // local rectangle (y up)
};

struct TextLayoutResult {
    std::vector<TextPiece> pieces;
    float width = 0.0f;  // widest line
    float height = 0.0f; // all lines
    int lineCount = 0;
};

struct TextLayoutSettings {
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool bold = false; // the whole text's style, on top of its tags
    bool italic = false;
};

// Lays rich text out in a rectangle: words wrap at the width, lines stack downwards, and the
// block is placed by the alignment. Inline sprites take a square of the line's height.
class TextLayout {
public:
    static TextLayoutResult Build(const std::string& text, const TextLayoutSettings& settings,
                                  const UIRect& rect);
};

} // namespace Engine
