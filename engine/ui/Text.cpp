/*
 * Turns a string with optional tags into draw commands. Layout caches the laid-out pieces and
 * rebuilds them when the text, the rectangle or a setting differs; drawing, link lookup, rendered
 * size and the character count all read that cache. Draw walks the pieces in order, spends the
 * visible character budget on them and emits a text run or a sprite quad. The preferred sizes run
 * their own layout, at the plain font size instead of the fitted one.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

// One source shared by all texts, built at first use so that setting it does not depend on static
// initialization order.
Text::InlineSpriteSource& InlineSprites() {
    static Text::InlineSpriteSource source;
    return source;
}

// UTF-8 continuation bytes start with the bits 10. In the two bytes C3 A9, the first masks to C0
// and starts a character, the second masks to 80 and continues it.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CodePointCount(const std::string& text) {
    int count = 0;
    for (char c : text)
        count += IsContinuationByte(c) ? 0 : 1;
    return count;
}

// The first `count` code points of a text.
std::string CodePointPrefix(const std::string& text, int count) {
    // Stops at the first byte of the character after the last wanted one, so no multi-byte
    // character is split. For a two-byte letter between "a" and "b" and a count of 2, end stops at
    // 3, the "b".
    std::size_t end = 0;
    for (int seen = 0; end < text.size(); ++end) {
        if (!IsContinuationByte(text[end]) && seen++ == count)
            break;
    }
    return text.substr(0, end);
}

int PieceCharacterCount(const TextPiece& piece) {
    return piece.style.sprite.empty() ? CodePointCount(piece.text) : 1;
}

} // namespace

void Text::SetInlineSpriteSource(InlineSpriteSource source) { InlineSprites() = std::move(source); }

TextLayoutSettings Text::Settings(float size) const {
    TextLayoutSettings s;
    s.fontSize = size;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    s.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    return s;
}

std::string Text::VisibleText() const { return richText ? RichText::StripTags(text_) : text_; }

int Text::VisibleCharacterCount() const {
    int count = 0;
    for (const auto& piece : Layout().pieces)
        count += PieceCharacterCount(piece);
    return count;
}

float Text::FittedSize() const {
    if (!resizeTextForBestFit)
        return fontSize;
    const auto* rect = GetRectTransform();
    if (!rect)
        return fontSize;
    const UIRect r = rect->Rect();
    // the largest size whose layout fits the rectangle
    float lo = resizeTextMinSize, hi = resizeTextMaxSize;
    // Halves the range until it is within half a unit, in at most eight layouts. From 10 to 40 it
    // tries 25 first and stops after six passes.
    for (int i = 0; i < 8 && hi - lo > 0.5f; ++i) {
        const float mid = (lo + hi) * 0.5f;
        const auto result = TextLayout::Build(text_, Settings(mid), r);
        const bool fits = result.height <= r.height + 0.01f && result.width <= r.width + 0.01f;
        (fits ? lo : hi) = mid;
    }
    // When no tried size fits, lo is still the minimum, so the text may overflow at that size.
    // Rounding down avoids passing a size that did fit.
    return std::floor(lo);
}

const TextLayoutResult& Text::Layout() const {
    const auto* rect = GetRectTransform();
    const UIRect r = rect ? rect->Rect() : UIRect{};
    const TextLayoutSettings settings = Settings(FittedSize());
    // Compares each field that Settings fills. A new setting must be added here too, or changing
    // it would leave a stale layout. The fitted size is found before this test, so best fit runs
    // its trial layouts even when the cache holds.
    const bool same =
        layoutText_ == text_ && layoutRect_ == r && layoutSettings_.fontSize == settings.fontSize &&
        layoutSettings_.alignment == settings.alignment && layoutSettings_.wrap == settings.wrap &&
        layoutSettings_.lineSpacing == settings.lineSpacing &&
        layoutSettings_.richText == settings.richText && layoutSettings_.bold == settings.bold &&
        layoutSettings_.italic == settings.italic;
    if (!same) {
        layout_ = TextLayout::Build(text_, settings, r);
        layoutText_ = text_;
        layoutRect_ = r;
        layoutSettings_ = settings;
    }
    return layout_;
}

glm::vec2 Text::RenderedSize() const {
    const auto& layout = Layout();
    return {layout.width, layout.height};
}

std::string Text::GetLinkAt(glm::vec2 screenPoint) const {
    const auto* rect = GetRectTransform();
    glm::vec2 local;
    // Piece boxes are in the rectangle's local space, so the screen point is converted before the
    // test.
    if (!rect || !RectTransform::ScreenPointToLocalPointInRectangle(*rect, screenPoint, local))
        return {};
    for (const auto& piece : Layout().pieces) {
        if (!piece.style.link.empty() && piece.box.Contains(local))
            return piece.style.link;
    }
    return {};
}

float Text::PreferredWidth() const {
    TextLayoutSettings s = Settings(fontSize);
    // Without wrapping the width comes from the line widths alone, so an empty rectangle will do.
    s.wrap = false;
    return std::ceil(TextLayout::Build(text_, s, {0, 0, 0, 0}).width);
}

float Text::PreferredHeight() const {
    const auto* rect = GetRectTransform();
    const UIRect r = rect ? rect->Rect() : UIRect{};
    // Wrapping depends on the current width, so the width has to be settled before this is asked.
    return std::ceil(TextLayout::Build(text_, Settings(fontSize), r).height);
}

void Text::Draw(const DrawContext& context) const {
    if (!context.list || text_.empty())
        return;
    const Color base = EffectiveColor(context);
    if (base.a <= 0.0f)
        return;
    // The first two columns are the images of the local axes, so their lengths give the scale
    // whatever the rotation.
    const glm::mat3& m = context.localToWorld;
    // the characters follow the transform's scale as the rest of the UI does (a pop, a punch, a parent
    // scaled away); scaled to nothing, nothing shows
    const float xScale = glm::length(glm::vec2(m[0])), yScale = glm::length(glm::vec2(m[1]));
    if (xScale < MIN_DRAWN_SCALE || yScale < MIN_DRAWN_SCALE)
        return;
    const auto* rect = GetRectTransform();
    const UIRect bounds = rect ? rect->Rect() : UIRect{};
    const bool truncate = verticalOverflow == VerticalWrapMode::Truncate;
    int charactersLeft = maxVisibleCharacters < 0 ? std::numeric_limits<int>::max() : maxVisibleCharacters;
    for (const auto& piece : Layout().pieces) {
        if (charactersLeft <= 0)
            break;
        const int pieceCharacters = PieceCharacterCount(piece);
        const bool cut = pieceCharacters > charactersLeft;
        const int shownCharacters = cut ? charactersLeft : pieceCharacters;
        // Charged before the truncation test, so hidden pieces also use up the budget. With 10
        // left, a piece of 12 shows 10 and leaves -2, which ends the loop.
        charactersLeft -= pieceCharacters;
        if (truncate && piece.box.yMin() < bounds.yMin() - 0.5f)
            continue;
        Color c = piece.style.color ? *piece.style.color : base;
        // A tag's colour replaces the base colour but still fades with it.
        if (piece.style.color)
            c.a *= base.a;
        // An alpha tag replaces the alpha of the chosen colour, then fades the same way.
        if (piece.style.alpha)
            c.a = *piece.style.alpha * base.a;
        const glm::vec2 topLeft = glm::vec2(m * glm::vec3(piece.box.xMin(), piece.box.yMax(), 1.0f));
        if (!piece.style.sprite.empty()) {
            SpritePtr sprite = spriteAsset ? spriteAsset->GetSprite(piece.style.sprite) : nullptr;
            if (!sprite && InlineSprites()) {
                // sizes in steps of 8 pixels, so a few pictures serve every line height
                const int pixels = static_cast<int>(std::ceil(piece.box.height * yScale / 8.0f)) * 8;
                sprite = InlineSprites()(piece.style.sprite, pixels);
            }
            if (!sprite)
                continue;
            DrawContext inner = context;
            // White keeps the sprite's own colours; just the fade is applied.
            Graphic::AddQuad(inner, piece.box, Color::White().WithAlpha(base.a), 0.0f, sprite);
            continue;
        }
        std::string shown = cut ? CodePointPrefix(piece.text, shownCharacters) : piece.text;
        if (shown.find_first_not_of(" \t") == std::string::npos && !piece.style.underline)
            continue;
        TextRunCommand run;
        run.text = std::move(shown);
        run.topLeft = topLeft;
        run.fontSize = piece.fontSize * yScale;
        run.color = c;
        run.bold = piece.style.bold;
        run.italic = piece.style.italic;
        run.underline = piece.style.underline;
        run.strikethrough = piece.style.strikethrough;
        run.font = font;
        // A cut piece gets a proportional share of its width: 3 of 12 characters in a box of 120
        // give 30 before scaling. This is an estimate, since letters differ in width.
        run.width = piece.box.width * xScale * static_cast<float>(shownCharacters) /
                    static_cast<float>(std::max(1, pieceCharacters));
        PushCommand(*context.list, std::move(run), context.clip, this);
    }
}

} // namespace Engine
