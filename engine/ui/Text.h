#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElementInterfaces.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLayout.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A text: size, colour, alignment, rich-text tags with links and inline sprites.
class Text : public MaskableGraphic, public ILayoutElement {
public:
    std::string font = "DejaVuSans";
    float fontSize = 40.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10.0f;
    float resizeTextMaxSize = 40.0f;
    // Sprites of the inline <sprite> tags, by name.
    std::shared_ptr<const SpriteAtlas> spriteAsset;
    // Where inline sprites missing from spriteAsset come from (the game's icons), given the name and
    // the line's height in screen pixels; without one such a sprite leaves its gap.
    using InlineSpriteSource = std::function<SpritePtr(const std::string& name, int pixelHeight)>;
    static void SetInlineSpriteSource(InlineSpriteSource source);

    Text() { raycastTarget = false; }

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // The text as a reader sees it, without tags.
    std::string VisibleText() const;
    // How many characters (code points; an inline sprite counts as one) are drawn, from the start;
    // negative: all of them. The layout is always that of the whole text, so a growing count reveals
    // the text in place (a typing effect) without moving a word.
    int maxVisibleCharacters = -1;
    // The number of characters the whole text draws, for a typing effect's end.
    int VisibleCharacterCount() const;

    // The id of the <link> under a screen point; empty when there is none.
    std::string GetLinkAt(glm::vec2 screenPoint) const;
    // The laid-out pieces for the current rectangle.
    const TextLayoutResult& Layout() const;
    // The size the visible characters take.
    glm::vec2 RenderedSize() const;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

    void Draw(const DrawContext& context) const override;

private:
    // Below this scale of its transform a text is not drawn: it has shrunk away.
    static constexpr float MIN_DRAWN_SCALE = 1e-3f;
    TextLayoutSettings Settings(float size) const;
    float FittedSize() const;

    std::string text_;
    mutable TextLayoutResult layout_;
    mutable std::string layoutText_;
    mutable UIRect layoutRect_{0, 0, -1, -1};
    mutable TextLayoutSettings layoutSettings_;
};

} // namespace Engine
