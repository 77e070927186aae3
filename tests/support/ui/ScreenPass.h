#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlGlyphRasterizer.h"
#include "engine/sdl/SdlOffscreen.h"
#include "engine/text/Icons.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/ui/ScreenLayers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace ZoltoTest {

// A look over one screen or popup at the phone's size (540 x 960): what a player would see as broken.
// Two interactive elements overlap when their visible rectangles share more than a sliver; a text
// overflows when its laid-out characters stand out of its box; two texts collide when their characters
// share more than a sliver; a text is unreadable when it shows an id, a key, a tag or a placeholder, or
// leaves a gap where an inline icon is not drawn. What the drawn layers show is looked at too
// (`ScreenLayers`): pictures over texts, a text below showing through, too little contrast, the window's
// edges, a control half out of its popup's foot. The frame is drawn and kept as
// `<name>.png` in the screen-pass folder (ZOLTO_SCREENSHOT_DIR, else `screen-pass` in the build folder),
// whose path is printed once.
class ScreenPass {
public:
    static constexpr float SCREEN_WIDTH = 540;
    static constexpr float SCREEN_HEIGHT = 960;
    // Rectangles may touch or share this much (screen pixels) without counting as an overlap.
    static constexpr float SLIVER = 2.0f;
    // A text may stand this much (its box's units) out of its box: the font's ascent and descent.
    static constexpr float TEXT_SLACK = 3.0f;

    // Icons drawn from their fonts, as in the game's window (the stand-ins hide what a player sees).
    static void UseRealIcons() {
        Engine::SdlGlyphRasterizer::Install();
        Engine::Icons::ClearCache();
    }

    static std::filesystem::path Folder() {
        if (const char* folder = std::getenv("ZOLTO_SCREENSHOT_DIR"))
            return folder;
        std::error_code error;
        const auto exe = std::filesystem::canonical("/proc/self/exe", error);
        return (error ? std::filesystem::current_path() : exe.parent_path().parent_path()) / "screen-pass";
    }

    // The findings over the interactive elements and texts under `root` (the screen or popup checked).
    static std::vector<std::string> Check(const Engine::SceneObject& root) {
        Engine::UISystem::Refresh();
        std::vector<std::string> findings;
        struct Control {
            const Engine::Selectable* selectable;
            Engine::UIRect rect;
        };
        std::vector<Control> controls;
        for (const Engine::Selectable* selectable : root.GetComponentsInChildren<Engine::Selectable>()) {
            if (!selectable->IsInteractable() || !Shown(selectable->Owner()))
                continue;
            const auto rect = VisibleRect(selectable->Owner());
            if (!rect || CoversTheScreen(*rect))
                continue; // off screen, scrolled out, or a full-screen catcher of taps outside
            controls.push_back({selectable, *rect});
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Engine::SceneObject& a = controls[i].selectable->Owner();
                const Engine::SceneObject& b = controls[j].selectable->Owner();
                if (a.IsChildOf(&b) || b.IsChildOf(&a) || OnItsCard(controls[i].rect, controls[j].rect, a, b))
                    continue;
                if (SharedArea(controls[i].rect, controls[j].rect))
                    findings.push_back(a.HierarchyPath() + " overlaps " + b.HierarchyPath());
            }
        }
        const ScreenLayers::Frame frame = ScreenLayers::Frame::Of(root, SCREEN_WIDTH, SCREEN_HEIGHT);
        std::vector<std::pair<const Engine::Text*, Engine::UIRect>> drawn;
        for (const Engine::Text* text : root.GetComponentsInChildren<Engine::Text>()) {
            if (!text->VisibleText().empty() && text->color.a > 0.01f && Shown(text->Owner()))
                if (const auto rect = InkRect(*text))
                    drawn.emplace_back(text, *rect);
        }
        for (size_t i = 0; i < drawn.size(); ++i) {
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                if (SharedArea(drawn[i].second, drawn[j].second) &&
                    !ScreenLayers::HidesTheLower(frame, *drawn[i].first, *drawn[j].first,
                                                 Intersect(drawn[i].second, drawn[j].second)))
                    findings.push_back("\"" + drawn[i].first->VisibleText() + "\" is drawn over \"" +
                                       drawn[j].first->VisibleText() + "\" at " +
                                       drawn[i].first->Owner().HierarchyPath());
            }
        }
        for (const Engine::Text* text : root.GetComponentsInChildren<Engine::Text>()) {
            if (text->VisibleText().empty() || text->color.a <= 0.01f || !Shown(text->Owner()) ||
                !VisibleRect(text->Owner()))
                continue;
            const auto* transform = text->Owner().GetComponent<Engine::RectTransform>();
            const glm::vec2 box = transform->Size();
            const glm::vec2 used = text->RenderedSize();
            const bool wide =
                text->horizontalOverflow == Engine::HorizontalWrapMode::Wrap && used.x > box.x + TEXT_SLACK;
            const bool tall = text->verticalOverflow == Engine::VerticalWrapMode::Overflow &&
                              used.y > box.y + TEXT_SLACK + text->fontSize * 0.25f;
            if (wide || tall)
                findings.push_back("\"" + text->VisibleText() + "\" overflows its box at " +
                                   text->Owner().HierarchyPath() + " (" + Size(used) + " in " + Size(box) +
                                   ")");
        }
        for (const Engine::Text* text : root.GetComponentsInChildren<Engine::Text>()) {
            if (!text->GetText().empty() && text->color.a > 0.01f && Shown(text->Owner()) &&
                VisibleRect(text->Owner()))
                for (const std::string& flaw : Unreadable(*text))
                    findings.push_back(flaw + " at " + text->Owner().HierarchyPath());
        }
        std::vector<ScreenLayers::ShownText> shownTexts;
        for (const auto& [text, ink] : drawn)
            shownTexts.push_back({text, ink});
        std::vector<ScreenLayers::ShownControl> shownControls;
        for (const Control& control : controls)
            shownControls.push_back({control.selectable, MaskedRect(control.selectable->Owner())});
        const auto inkOf = [](const Engine::Text& text) {
            return Shown(text.Owner()) ? InkRect(text) : std::nullopt;
        };
        for (std::string& finding : ScreenLayers::Check(frame, shownTexts, shownControls, inkOf))
            findings.push_back(std::move(finding));
        return findings;
    }

    // The texts under `root` a player reads: with words, drawn, not faded out and inside the screen.
    static std::vector<const Engine::Text*> ReadableTexts(const Engine::SceneObject& root) {
        Engine::UISystem::Refresh();
        std::vector<const Engine::Text*> texts;
        for (const Engine::Text* text : root.GetComponentsInChildren<Engine::Text>()) {
            if (!text->VisibleText().empty() && text->color.a > 0.01f && Shown(text->Owner()) &&
                VisibleRect(text->Owner()))
                texts.push_back(text);
        }
        return texts;
    }

    // The words a player must never read: the ids of items, rewards and unlocks, and the localization's
    // keys. A visible word equal to one of them (case and all) is a finding.
    struct RawWords {
        std::set<std::string> ids;
        // True for a text that is a localization key shown in place of its translation.
        std::function<bool(const std::string&)> isKey;
    };
    static RawWords& NeverShown() {
        static RawWords words;
        return words;
    }

    // What a player could not read in a text: an id or a key shown as words, a tag or a placeholder left
    // in, or an inline icon that nothing draws (an empty gap in the line).
    static std::vector<std::string> Unreadable(const Engine::Text& text) {
        std::vector<std::string> flaws;
        const std::string shown = text.VisibleText();
        const std::string quoted = "\"" + shown + "\"";
        static const std::regex markup(R"(<\s*/?\s*[A-Za-z]|\{[A-Za-z0-9_]*\}|%[0-9.]*[sdfi])");
        static const std::regex idLike(R"([A-Za-z0-9]+_[A-Za-z0-9_]*|[A-Za-z]+/[A-Za-z][A-Za-z/]*)");
        if (std::regex_search(shown, markup))
            flaws.push_back(quoted + " shows a tag or a placeholder");
        if (std::regex_search(shown, idLike))
            flaws.push_back(quoted + " shows an id or a key");
        if (NeverShown().isKey && NeverShown().isKey(shown))
            flaws.push_back(quoted + " is a localization key");
        static const std::regex word(R"([A-Za-z0-9_]+)");
        for (auto at = std::sregex_iterator(shown.begin(), shown.end(), word); at != std::sregex_iterator();
             ++at) {
            if (NeverShown().ids.count(at->str()) != 0)
                flaws.push_back(quoted + " shows the id \"" + at->str() + "\"");
        }
        for (const Engine::TextPiece& piece : text.Layout().pieces) {
            const std::string& name = piece.style.sprite;
            if (name.empty())
                continue;
            const bool drawn =
                (text.spriteAsset && text.spriteAsset->GetSprite(name)) || Engine::Icons::Exists(name);
            if (!drawn)
                flaws.push_back(quoted + " leaves a gap where the icon \"" + name + "\" should be");
        }
        return flaws;
    }

    // Checks `root`, keeps the frame as `name`.png and reports every finding as a test failure.
    // A finding that contains one of `tolerated` is printed, not failed: a known flaw whose mend is on its
    // way, kept visible in the output.
    static void Expect(const Engine::SceneObject& root, const std::string& name,
                       const std::vector<std::string>& tolerated = {}) {
        for (const std::string& finding : Check(root)) {
            const bool known = std::any_of(tolerated.begin(), tolerated.end(), [&](const std::string& part) {
                return finding.find(part) != std::string::npos;
            });
            if (known)
                std::cout << "screen pass, known: " << name << ": " << finding << std::endl;
            else
                ADD_FAILURE() << name << ": " << finding;
        }
        Draw(name);
    }

    static void Draw(const std::string& name) {
        const auto folder = Folder();
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        static bool printed = false;
        if (!printed) {
            std::cout << "screen pass pictures: " << folder.string() << std::endl;
            printed = true;
        }
        Engine::SdlOffscreen frame(static_cast<int>(SCREEN_WIDTH), static_cast<int>(SCREEN_HEIGHT));
        EXPECT_TRUE(frame.IsValid());
        frame.DrawUI();
        EXPECT_TRUE(frame.SavePng((folder / (name + ".png")).string())) << folder.string();
    }

private:
    static std::string Size(glm::vec2 size) {
        return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
    }

    // Not faded out by a canvas group on the way up.
    static bool Shown(const Engine::SceneObject& object) {
        for (const Engine::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
            if (const auto* group = at->GetComponent<Engine::CanvasGroup>()) {
                if (group->alpha <= 0.01f)
                    return false;
                if (group->ignoreParentGroups)
                    break;
            }
        }
        return true;
    }

    // Where the text's characters are drawn on screen, clipped like its rectangle; none when hidden.
    static std::optional<Engine::UIRect> InkRect(const Engine::Text& text) {
        const auto visible = VisibleRect(text.Owner());
        if (!visible)
            return std::nullopt;
        const auto* transform = text.Owner().GetComponent<Engine::RectTransform>();
        const Engine::UIRect box = transform->WorldRect();
        const glm::vec2 local = transform->Size();
        if (local.x <= 0 || local.y <= 0)
            return std::nullopt;
        const glm::vec2 scale{box.width / local.x, box.height / local.y};
        const glm::vec2 used = text.RenderedSize() * scale;
        // the laid-out block sits in the box by the text's alignment (y grows upwards)
        const int anchor = static_cast<int>(text.alignment);
        const int column = anchor % 3, row = anchor / 3;
        const float x = column == 0 ? box.x : column == 1 ? box.center().x - used.x / 2 : box.xMax() - used.x;
        const float y = row == 0 ? box.yMax() - used.y : row == 1 ? box.center().y - used.y / 2 : box.y;
        Engine::UIRect ink{x, y, used.x, used.y};
        ink = Intersect(ink, *visible);
        if (ink.width <= SLIVER || ink.height <= SLIVER)
            return std::nullopt;
        return ink;
    }

    // The part of the object's rectangle inside the masks above it, on screen or not.
    static Engine::UIRect MaskedRect(const Engine::SceneObject& object) {
        Engine::UIRect rect = object.GetComponent<Engine::RectTransform>()->WorldRect();
        for (const Engine::SceneObject* at = object.Parent(); at != nullptr; at = at->Parent()) {
            if (at->GetComponent<Engine::RectMask2D>() != nullptr)
                rect = Intersect(rect, at->GetComponent<Engine::RectTransform>()->WorldRect());
        }
        return rect;
    }

    // The part of the object's rectangle on screen and inside the masks above it.
    static std::optional<Engine::UIRect> VisibleRect(const Engine::SceneObject& object) {
        const Engine::UIRect rect = Intersect(MaskedRect(object), {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
        if (rect.width <= SLIVER || rect.height <= SLIVER)
            return std::nullopt;
        return rect;
    }

    static Engine::UIRect Intersect(const Engine::UIRect& a, const Engine::UIRect& b) {
        const float x = std::max(a.x, b.x);
        const float y = std::max(a.y, b.y);
        const float right = std::min(a.xMax(), b.xMax());
        const float top = std::min(a.yMax(), b.yMax());
        return {x, y, std::max(0.0f, right - x), std::max(0.0f, top - y)};
    }

    static bool SharedArea(const Engine::UIRect& a, const Engine::UIRect& b) {
        const Engine::UIRect shared = Intersect(a, b);
        return shared.width > SLIVER && shared.height > SLIVER;
    }

    // A button wholly on a tappable card beside it (a pack's price on its pack) is part of the card.
    static bool OnItsCard(const Engine::UIRect& a, const Engine::UIRect& b, const Engine::SceneObject& first,
                          const Engine::SceneObject& second) {
        if (first.Parent() != second.Parent())
            return false;
        const Engine::UIRect shared = Intersect(a, b);
        const float smaller = std::min(a.width * a.height, b.width * b.height);
        return shared.width * shared.height >= smaller - 1.0f;
    }

    static bool CoversTheScreen(const Engine::UIRect& rect) {
        return rect.width >= SCREEN_WIDTH * 0.9f && rect.height >= SCREEN_HEIGHT * 0.6f;
    }
};

} // namespace ZoltoTest
