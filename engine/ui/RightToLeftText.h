#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Right-to-left text (Hebrew, Arabic, ...) for a renderer that draws every line from left to right.
// The bidirectional algorithm is libfribidi's. Main thread or any thread: no state is kept.
class RightToLeftText {
public:
    // True when the text holds a letter written from right to left.
    static bool Contains(std::string_view utf8);

    // The text in the visual order a left-to-right renderer draws, read with a right-to-left base
    // direction. Each line (ended by "\n" or <br>) is reordered on its own and keeps its place; a line
    // without a right-to-left letter is left in its order. Numbers and runs of left-to-right words keep
    // their order, brackets are mirrored, Arabic letters take their joined forms. The rich-text tags
    // still style the characters they styled (opened and closed again around the reordered runs),
    // and placeholders ("{0}", "{name}", "{[NAME]}"), inline sprites and <noparse> blocks move whole.
    // A text that is not UTF-8 comes back unchanged.
    static std::string ToVisualOrder(std::string_view utf8);
};

} // namespace Engine
