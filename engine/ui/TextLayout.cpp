/*
 * Lays out text in three passes: spans are split into measured tokens, the tokens between line
 * breaks are wrapped into lines, and the lines are placed in the rectangle as pieces. Heights are
 * summed before placing because middle and lower alignment need the total to find the top. The y
 * axis points up, so each line lies below the previous one by subtraction.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/RightToLeftText.h"
#include "engine/ui/TextMeasurer.h"

#include <algorithm>

namespace Engine {
namespace {

enum class TokenKind { Word, Space, Newline, Sprite };

struct Token {
    TokenKind kind;
    std::string text;
    // Points into the span list held by Build, which must not change while tokens exist.
    const TextStyle* style;
    float size;
    float width;
};

struct Line {
    std::vector<Token> tokens;
    float width = 0.0f;
    float height = 0.0f;
};

// An absolute size wins over a factor. With a base of 40, a factor of 0.5 gives 20.
float SizeOf(const TextStyle& style, float base) {
    if (style.size)
        return *style.size;
    if (style.sizeFactor)
        return base * *style.sizeFactor;
    return base;
}

std::vector<Token> Tokenize(const std::vector<TextSpan>& spans, float baseSize,
                            const TextMeasurer& measurer) {
    std::vector<Token> tokens;
    for (const auto& span : spans) {
        const float size = SizeOf(span.style, baseSize);
        if (!span.style.sprite.empty()) {
            // As wide as the line is high, so the sprite gets a square.
            tokens.push_back({TokenKind::Sprite, {}, &span.style, size, measurer.LineHeight(size)});
            continue;
        }
        const std::string& s = span.text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                // Keeps its size, from which Build gives a blank line its height.
                tokens.push_back({TokenKind::Newline, {}, &span.style, size, 0.0f});
                ++i;
                continue;
            }
            const bool space = s[i] == ' ' || s[i] == '\t';
            size_t j = i;
            // Takes the longest run of one kind, so "ab  cd" becomes a word, one space token and a
            // word. The character at i matches its own kind, so the loop advances.
            while (j < s.size() && s[j] != '\n' && ((s[j] == ' ' || s[j] == '\t') == space))
                ++j;
            std::string piece = s.substr(i, j - i);
            const float w = measurer.Width(piece, size, span.style.bold, span.style.italic);
            tokens.push_back(
                {space ? TokenKind::Space : TokenKind::Word, std::move(piece), &span.style, size, w});
            i = j;
        }
    }
    return tokens;
}

bool HoldsRightToLeft(std::vector<Token>::const_iterator begin, std::vector<Token>::const_iterator end) {
    return std::any_of(begin, end, [](const Token& t) {
        return t.kind == TokenKind::Word && RightToLeftText::Contains(t.text);
    });
}

// Greedy wrapping of the tokens in the order given, into lines appended to `lines`.
template <class Iterator>
void WrapGreedily(Iterator begin, Iterator end, bool wrap, float width, const TextMeasurer& measurer,
                  std::vector<Line>& lines) {
    // Added even when there are no tokens, so a blank line still takes up a row.
    lines.emplace_back();
    for (auto it = begin; it != end; ++it) {
        const Token& token = *it;
        Line* line = &lines.back();
        // A space does not start a new line, and a word wider than the limit stays whole on its
        // own line. With a limit of 100, a word of 60, a space of 10 and a word of 50 reach 120,
        // so the second word moves down.
        const bool breaks = wrap && token.kind != TokenKind::Space && line->width > 0.0f &&
                            line->width + token.width > width + 0.01f;
        if (breaks) {
            // Trailing spaces are dropped so that centred and right-aligned lines are placed by
            // their visible width; the first line above ends at 60.
            while (!line->tokens.empty() && line->tokens.back().kind == TokenKind::Space) {
                line->width -= line->tokens.back().width;
                line->tokens.pop_back();
            }
            lines.emplace_back();
            // Adding a line may reallocate the vector, so the old pointer cannot be kept.
            line = &lines.back();
        }
        line->tokens.push_back(token);
        line->width += token.width;
        line->height = std::max(line->height, measurer.LineHeight(token.size));
    }
}

// One line of the text (up to a line break) wrapped at the width. A line holding right-to-left letters
// is in visual order (its reading starts at its right end), so it wraps from its end: the top line
// holds the words read first.
void WrapLine(std::vector<Token>::const_iterator begin, std::vector<Token>::const_iterator end,
              const TextLayoutSettings& settings, float width, const TextMeasurer& measurer,
              std::vector<Line>& lines) {
    float total = 0.0f;
    for (auto it = begin; it != end; ++it)
        total += it->width;
    if (!settings.wrap || total <= width + 0.01f || !HoldsRightToLeft(begin, end)) {
        WrapGreedily(begin, end, settings.wrap, width, measurer, lines);
        return;
    }
    // Lines before this index belong to earlier parts of the text and must not be reversed.
    const std::size_t first = lines.size();
    // With room for two words, the visual order C B A is wrapped from its end into A B and C;
    // reversing each line afterwards restores B A and C.
    WrapGreedily(std::make_reverse_iterator(end), std::make_reverse_iterator(begin), true, width, measurer,
                 lines);
    for (std::size_t l = first; l < lines.size(); ++l)
        std::reverse(lines[l].tokens.begin(), lines[l].tokens.end());
}

} // namespace

TextLayoutResult TextLayout::Build(const std::string& text, const TextLayoutSettings& settings,
                                   const UIRect& rect) {
    const TextMeasurer& measurer = TextMeasurer::Current();
    std::vector<TextSpan> spans =
        settings.richText ? RichText::Parse(text) : std::vector<TextSpan>{{text, TextStyle{}}};
    for (auto& span : spans) {
        // The settings can add bold or italic to a span but not remove what a tag set.
        span.style.bold |= settings.bold;
        span.style.italic |= settings.italic;
    }
    const std::vector<Token> tokens = Tokenize(spans, settings.fontSize, measurer);

    std::vector<Line> lines;
    auto begin = tokens.begin();
    while (true) {
        const auto end =
            std::find_if(begin, tokens.end(), [](const Token& t) { return t.kind == TokenKind::Newline; });
        WrapLine(begin, end, settings, rect.width, measurer, lines);
        if (end == tokens.end())
            break;
        // The break itself is in no line, so its height is added here.
        lines.back().height = std::max(lines.back().height, measurer.LineHeight(end->size));
        begin = std::next(end);
    }

    TextLayoutResult result;
    float total = 0.0f;
    for (auto& line : lines) {
        // Reached by a last line without tokens, such as an empty text or one ending in a break.
        if (line.height <= 0.0f)
            line.height = measurer.LineHeight(settings.fontSize);
        line.height *= settings.lineSpacing;
        total += line.height;
        result.width = std::max(result.width, line.width);
    }
    result.height = total;
    result.lineCount = static_cast<int>(lines.size());

    // The anchors count in rows of three, from top to bottom and left to right: 5 is row 1, column
    // 2, the middle right.
    const int row = static_cast<int>(settings.alignment) / 3;
    const int column = static_cast<int>(settings.alignment) % 3;
    // For the middle row, a centre at 0 and a total of 60 put the top at 30, so the text reaches
    // down to -30.
    float top = row == 0 ? rect.yMax() : (row == 1 ? rect.center().y + total * 0.5f : rect.yMin() + total);
    for (const auto& line : lines) {
        float x = column == 0
                      ? rect.xMin()
                      : (column == 1 ? rect.center().x - line.width * 0.5f : rect.xMax() - line.width);
        const float y = top - line.height;
        for (const auto& token : line.tokens) {
            // Neighbours of equal style and size on one line become one piece, so fewer runs are
            // drawn and a link keeps one box across its words. Comparing y exactly works because
            // tokens of a line share the same computed value.
            const bool merge = !result.pieces.empty() && token.kind != TokenKind::Sprite &&
                               result.pieces.back().style == *token.style &&
                               result.pieces.back().style.sprite.empty() && result.pieces.back().box.y == y &&
                               result.pieces.back().fontSize == token.size;
            if (merge) {
                result.pieces.back().text += token.text;
                result.pieces.back().box.width += token.width;
            } else {
                result.pieces.push_back(
                    {token.text, *token.style, token.size, {x, y, token.width, line.height}});
            }
            x += token.width;
        }
        top -= line.height;
    }
    return result;
}

} // namespace Engine
