#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlOffscreen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleSystem.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace ZoltoTest {

// What the drawn frame shows of one screen or popup, beyond the rectangles of its controls: a picture
// drawn over a text, a text of an element below that shows through the one on top, a text that does not
// stand out of what is behind it, a control or a panel cut by the window's edge or touching it, and a
// control straddling the edge of its popup's panel. Read from the frame's draw list (drawing order) and
// from the frame drawn without its texts (what lies behind each text).
class ScreenLayers {
public:
    struct ShownText {
        const Engine::Text* text;
        Engine::UIRect ink;
    };
    struct ShownControl {
        const Engine::Selectable* selectable;
        Engine::UIRect rect; // inside the masks above it, not cut to the window
    };
    using InkOf = std::function<std::optional<Engine::UIRect>(const Engine::Text&)>;

    // Rectangles may share this much (screen pixels) without counting.
    static constexpr float SLIVER = 2.0f;
    // Below this an overlapping picture is a tint, not a cover.
    static constexpr float COVERING_ALPHA = 0.35f;
    // A text below shows through when more than this share of its light gets through what is on top.
    static constexpr float SHOWS_THROUGH = 0.3f;
    // Luminance contrast a text needs against what is behind it (1 is none, 21 black on white).
    static constexpr float MIN_CONTRAST = 2.0f; // well under what large text needs to read at a glance
    // A panel or control this close to the window's left or right edge touches it.
    static constexpr float EDGE_MARGIN = 2.0f;

    // The frame as drawn: its draw list, which of its graphics belong to the element checked, and the span
    // of each graphic's commands.
    struct Frame {
        Engine::DrawList list;
        std::unordered_set<const void*> ofRoot;
        std::unordered_map<const void*, std::pair<std::size_t, std::size_t>> spans; // first, last command
        float width = 0, height = 0;
        // The element is not fading in or out.
        bool settled = true;

        static Frame Of(const Engine::SceneObject& root, float width, float height) {
            Frame frame;
            frame.width = width;
            frame.height = height;
            if (const auto* group = root.GetComponent<Engine::CanvasGroup>())
                frame.settled = group->alpha >= 0.99f;
            const int oldW = Engine::Screen::Width(), oldH = Engine::Screen::Height();
            Engine::Screen::SetSize(static_cast<int>(width), static_cast<int>(height));
            Engine::UISystem::BuildDrawList(frame.list);
            Engine::Screen::SetSize(oldW, oldH);
            for (const Engine::Graphic* graphic : root.GetComponentsInChildren<Engine::Graphic>())
                frame.ofRoot.insert(graphic);
            for (std::size_t i = 0; i < frame.list.commands.size(); ++i) {
                const void* source = frame.list.commands[i].source;
                auto [at, added] = frame.spans.try_emplace(source, i, i);
                if (!added)
                    at->second.second = i;
            }
            return frame;
        }

        std::optional<std::pair<std::size_t, std::size_t>> SpanOf(const void* source) const {
            const auto at = spans.find(source);
            if (at == spans.end())
                return std::nullopt;
            return at->second;
        }
    };

    // The share of the light of the command `after` that gets through what is drawn after it over `rect`,
    // and the colour those layers add there (what they show over black).
    struct Veil {
        float light = 1.0f;
        Engine::Color tint{0, 0, 0, 0};
    };
    static Veil VeilOver(const Frame& frame, std::size_t after, const Engine::UIRect& rect) {
        Veil veil;
        for (std::size_t j = after + 1; j < frame.list.commands.size(); ++j) {
            const auto over = QuadRect(frame.list.commands[j]);
            if (!over)
                continue;
            const Engine::UIRect shared = over->Intersect(rect);
            if (shared.width * shared.height < rect.width * rect.height * 0.9f)
                continue;
            const Engine::Color c = std::get<Engine::QuadCommand>(frame.list.commands[j].shape).color;
            veil.tint = {c.r * c.a + veil.tint.r * (1 - c.a), c.g * c.a + veil.tint.g * (1 - c.a),
                         c.b * c.a + veil.tint.b * (1 - c.a), 1};
            veil.light *= 1.0f - c.a;
        }
        return veil;
    }

    // Whether the text drawn first of two is hidden where they meet by what is drawn between them and
    // over it (a band, a popup's backdrop): then they do not collide.
    static bool HidesTheLower(const Frame& frame, const Engine::Text& a, const Engine::Text& b,
                              const Engine::UIRect& shared) {
        const auto spanA = frame.SpanOf(&a), spanB = frame.SpanOf(&b);
        if (!spanA || !spanB)
            return false;
        const std::size_t lower = std::min(spanA->second, spanB->second);
        return VeilOver(frame, lower, shared).light <= SHOWS_THROUGH;
    }

    static std::vector<std::string> Check(const Frame& frame, const std::vector<ShownText>& texts,
                                          const std::vector<ShownControl>& controls, const InkOf& inkOf) {
        std::vector<std::string> findings;
        Covered(frame, texts, findings);
        ShowingThrough(frame, texts, inkOf, findings);
        Contrast(frame, texts, findings);
        AtTheEdges(frame, controls, findings);
        Straddling(frame, controls, findings);
        std::unordered_set<std::string> seen;
        findings.erase(
            std::remove_if(findings.begin(), findings.end(),
                           [&](const std::string& finding) { return !seen.insert(finding).second; }),
            findings.end());
        return findings;
    }

    // The contrast ratio of two colours by their relative luminance.
    static float ContrastOf(const Engine::Color& a, const Engine::Color& b) {
        const float la = Luminance(a), lb = Luminance(b);
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    }

private:
    static float Channel(float c) {
        return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    static float Luminance(const Engine::Color& c) {
        return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
    }

    static bool HasWords(const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
    }
    // Under a control that cannot be used: greyed on purpose.
    static bool Disabled(const Engine::SceneObject& object) {
        for (const Engine::SceneObject* at = &object; at != nullptr; at = at->Parent())
            if (const auto* selectable = at->GetComponent<Engine::Selectable>())
                return !selectable->IsInteractable();
        return false;
    }

    static const Engine::SceneObject* OwnerOf(const void* source) {
        return source != nullptr ? &static_cast<const Engine::Graphic*>(source)->Owner() : nullptr;
    }
    static std::string PathOf(const void* source) {
        const Engine::SceneObject* owner = OwnerOf(source);
        return owner != nullptr ? owner->HierarchyPath() : "?";
    }

    // The quad's rectangle on screen, cut by its clip; none when it is not an axis-aligned quad.
    static std::optional<Engine::UIRect> QuadRect(const Engine::DrawCommand& command) {
        const auto* quad = std::get_if<Engine::QuadCommand>(&command.shape);
        if (quad == nullptr)
            return std::nullopt;
        float x0 = quad->corners[0].x, x1 = x0, y0 = quad->corners[0].y, y1 = y0;
        for (const glm::vec2& corner : quad->corners) {
            x0 = std::min(x0, corner.x);
            x1 = std::max(x1, corner.x);
            y0 = std::min(y0, corner.y);
            y1 = std::max(y1, corner.y);
        }
        Engine::UIRect rect = Engine::UIRect::MinMax(x0, y0, x1, y1);
        if (command.clip)
            rect = rect.Intersect(*command.clip);
        return rect;
    }

    static bool Shares(const Engine::UIRect& a, const Engine::UIRect& b, float sliver = SLIVER) {
        const Engine::UIRect shared = a.Intersect(b);
        return shared.width > sliver && shared.height > sliver;
    }

    bool static CoversTheScreen(const Engine::UIRect& rect, const Frame& frame) {
        return rect.width >= frame.width * 0.9f && rect.height >= frame.height * 0.6f;
    }

    // A picture drawn after a text over its characters hides them (a particle, the text's own inline
    // icon and a dimmer over the whole window aside). Under it, a small shape of the same element that
    // reaches under part of its characters (an icon beside it) runs into them; what lies beneath the
    // text's own background is hidden by it, and a filling bar may stop anywhere under a text.
    static void Covered(const Frame& frame, const std::vector<ShownText>& texts,
                        std::vector<std::string>& out) {
        for (const ShownText& shown : texts) {
            const auto span = frame.SpanOf(shown.text);
            if (!span)
                continue;
            if (const auto cover = Picture(frame, shown, span->second + 1, frame.list.commands.size(), false))
                out.push_back("\"" + shown.text->VisibleText() + "\" is covered by " + PathOf(*cover) +
                              " at " + shown.text->Owner().HierarchyPath());
            else if (const auto icon = Picture(frame, shown, 0, span->first, true))
                out.push_back("\"" + shown.text->VisibleText() + "\" runs into the picture " + PathOf(*icon) +
                              " at " + shown.text->Owner().HierarchyPath());
        }
    }

    // The first picture over the text's characters among the commands [from, to) (the last one first
    // when `beneath`).
    static std::optional<const void*> Picture(const Frame& frame, const ShownText& shown, std::size_t from,
                                              std::size_t to, bool beneath) {
        for (std::size_t k = from; k < to; ++k) {
            const std::size_t j = beneath ? to - 1 - (k - from) : k;
            const Engine::DrawCommand& command = frame.list.commands[j];
            const auto rect = QuadRect(command);
            // an icon beside a text keeps clear of its characters; a cover takes more than a sliver
            if (!rect || command.source == shown.text || !Shares(*rect, shown.ink, beneath ? 0.5f : SLIVER))
                continue;
            const auto& quad = std::get<Engine::QuadCommand>(command.shape);
            const auto* graphic = static_cast<const Engine::Graphic*>(command.source);
            if (quad.color.a < COVERING_ALPHA || CoversTheScreen(*rect, frame) ||
                dynamic_cast<const Engine::UIParticleSystem*>(graphic) != nullptr ||
                dynamic_cast<const Engine::Text*>(graphic) != nullptr)
                continue;
            if (!beneath)
                return command.source;
            const bool holdsTheText =
                shown.ink.x >= rect->x - SLIVER && shown.ink.xMax() <= rect->xMax() + SLIVER &&
                shown.ink.y >= rect->y - SLIVER && shown.ink.yMax() <= rect->yMax() + SLIVER;
            if (holdsTheText)
                return std::nullopt;
            const auto* image = dynamic_cast<const Engine::Image*>(graphic);
            const bool filling = image != nullptr && image->type == Engine::ImageType::Filled;
            const bool small = rect->width * rect->height <= shown.ink.width * shown.ink.height * 3;
            if (small && !filling && frame.ofRoot.count(command.source) != 0)
                return command.source;
        }
        return std::nullopt;
    }

    // A text of an element below (the previous popup, the screen) legible through the element on top, at
    // the place of one of its texts.
    static void ShowingThrough(const Frame& frame, const std::vector<ShownText>& texts, const InkOf& inkOf,
                               std::vector<std::string>& out) {
        if (!frame.settled)
            return; // opening or closing: what is behind shows through on purpose
        std::unordered_set<const void*> reported;
        for (std::size_t i = 0; i < frame.list.commands.size(); ++i) {
            const Engine::DrawCommand& below = frame.list.commands[i];
            if (!std::holds_alternative<Engine::TextRunCommand>(below.shape) ||
                frame.ofRoot.count(below.source) != 0 || reported.count(below.source) != 0)
                continue;
            const auto* other =
                dynamic_cast<const Engine::Text*>(static_cast<const Engine::Graphic*>(below.source));
            if (other == nullptr || std::get<Engine::TextRunCommand>(below.shape).color.a < 0.1f)
                continue;
            const auto otherInk = inkOf(*other);
            if (!otherInk)
                continue;
            for (const ShownText& shown : texts) {
                if (!Shares(*otherInk, shown.ink))
                    continue;
                const Engine::UIRect shared = otherInk->Intersect(shown.ink);
                if (VeilOver(frame, i, shared).light > SHOWS_THROUGH) {
                    out.push_back("\"" + other->VisibleText() + "\" of " + other->Owner().HierarchyPath() +
                                  " shows through \"" + shown.text->VisibleText() + "\" at " +
                                  shown.text->Owner().HierarchyPath());
                    reported.insert(below.source);
                    break;
                }
            }
        }
    }

    // Each text against the frame drawn without texts, sampled under its characters.
    static void Contrast(const Frame& frame, const std::vector<ShownText>& texts,
                         std::vector<std::string>& out) {
        Engine::DrawList bare = frame.list;
        bare.commands.erase(
            std::remove_if(bare.commands.begin(), bare.commands.end(),
                           [](const Engine::DrawCommand& command) {
                               return std::holds_alternative<Engine::TextRunCommand>(command.shape);
                           }),
            bare.commands.end());
        Engine::SdlOffscreen behind(static_cast<int>(frame.width), static_cast<int>(frame.height));
        if (!behind.IsValid())
            return;
        behind.Draw(bare);
        for (const ShownText& shown : texts) {
            const auto span = frame.SpanOf(shown.text);
            if (!span)
                continue;
            const auto* run = std::get_if<Engine::TextRunCommand>(&frame.list.commands[span->first].shape);
            if (run == nullptr || run->color.a < 0.6f || !HasWords(shown.text->VisibleText()) ||
                Disabled(shown.text->Owner()))
                continue; // fading in or out, dimmed on purpose, or a symbol drawn as a picture
            constexpr int COLUMNS = 7, ROWS = 3;
            float r = 0, g = 0, b = 0;
            for (int row = 0; row < ROWS; ++row)
                for (int column = 0; column < COLUMNS; ++column) {
                    const float x =
                        shown.ink.x + shown.ink.width * (static_cast<float>(column) + 0.5f) / COLUMNS;
                    const float y = shown.ink.y + shown.ink.height * (static_cast<float>(row) + 0.5f) / ROWS;
                    const Engine::Color pixel = behind.PixelAt(static_cast<int>(x), static_cast<int>(y));
                    r += pixel.r;
                    g += pixel.g;
                    b += pixel.b;
                }
            constexpr float SAMPLES = COLUMNS * ROWS;
            const Engine::Color background(r / SAMPLES, g / SAMPLES, b / SAMPLES, 1);
            // what lies over the text dims it as it dims what is behind it; hidden, it is not read
            const Veil veil = VeilOver(frame, span->second, shown.ink);
            if (veil.light <= SHOWS_THROUGH)
                continue;
            const float a = run->color.a;
            // `behind` was drawn under the veil already; the text's own share goes through it too
            const auto through = [&](float text, float behind, float tint) {
                return text * a * veil.light + behind * (1 - a) + tint * a;
            };
            const Engine::Color ink(through(run->color.r, background.r, veil.tint.r),
                                    through(run->color.g, background.g, veil.tint.g),
                                    through(run->color.b, background.b, veil.tint.b), 1);
            const float contrast = ContrastOf(ink, background);
            if (contrast < MIN_CONTRAST)
                out.push_back(
                    "\"" + shown.text->VisibleText() + "\" hardly stands out of what is behind it (" +
                    std::to_string(contrast).substr(0, 4) + ":1) at " + shown.text->Owner().HierarchyPath());
        }
    }

    // A control, or a panel narrower than the window, cut by its left or right edge or touching it.
    static void AtTheEdges(const Frame& frame, const std::vector<ShownControl>& controls,
                           std::vector<std::string>& out) {
        const auto check = [&](const Engine::UIRect& rect, const std::string& path) {
            if (rect.width >= frame.width * 0.9f || rect.center().x < 0 || rect.center().x > frame.width ||
                rect.yMax() < 0 || rect.y > frame.height || rect.width <= SLIVER || rect.height <= SLIVER)
                return;
            if (rect.x < -SLIVER || rect.xMax() > frame.width + SLIVER)
                out.push_back(path + " is cut by the window's edge");
            else if (rect.x < EDGE_MARGIN || rect.xMax() > frame.width - EDGE_MARGIN)
                out.push_back(path + " touches the window's edge");
        };
        for (const ShownControl& control : controls)
            check(control.rect, control.selectable->Owner().HierarchyPath());
        std::unordered_set<const void*> seen;
        for (const Engine::DrawCommand& command : frame.list.commands) {
            const auto rect = QuadRect(command);
            if (!rect || frame.ofRoot.count(command.source) == 0 || !seen.insert(command.source).second)
                continue;
            const auto& quad = std::get<Engine::QuadCommand>(command.shape);
            const auto* graphic = static_cast<const Engine::Graphic*>(command.source);
            if (quad.color.a < 0.5f || dynamic_cast<const Engine::UIParticleSystem*>(graphic) != nullptr)
                continue;
            check(*rect, PathOf(command.source));
        }
    }

    // The largest panel of a popup: a control at its foot stands wholly inside it or wholly under it, never
    // half out (a close button over a top corner is the popups' own look).
    static void Straddling(const Frame& frame, const std::vector<ShownControl>& controls,
                           std::vector<std::string>& out) {
        std::optional<Engine::UIRect> card;
        const void* cardSource = nullptr;
        for (const Engine::DrawCommand& command : frame.list.commands) {
            const auto rect = QuadRect(command);
            if (!rect || frame.ofRoot.count(command.source) == 0)
                continue;
            const auto& quad = std::get<Engine::QuadCommand>(command.shape);
            if (quad.color.a < 0.85f || quad.sprite || CoversTheScreen(*rect, frame) ||
                rect->width * rect->height < frame.width * frame.height * 0.25f)
                continue;
            if (!card || rect->width * rect->height > card->width * card->height) {
                card = rect;
                cardSource = command.source;
            }
        }
        if (!card)
            return;
        for (const ShownControl& control : controls) {
            const Engine::UIRect& rect = control.rect;
            if (!Shares(rect, *card))
                continue;
            const bool straddles = rect.y < card->y - SLIVER && rect.yMax() > card->y + SLIVER;
            if (straddles)
                out.push_back(control.selectable->Owner().HierarchyPath() + " straddles the bottom edge of " +
                              PathOf(cardSource));
        }
    }
};

} // namespace ZoltoTest
