/*
 * Builds the XP bonus popup in code and registers the builder under the key XpBonusPopup opens
 * with, so Register has to run before the first opening. The builder creates the objects from
 * backdrop to buttons and stores weak references to the interactive parts in the popup's fields.
 * It sets just the starting look; the popup itself chooses which buttons, texts and glow are
 * shown.
 */
#include "game/home/XpBonusPopupTemplate.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"
#include "game/home/XpBonusPopup.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;

const Color BACKDROP = Color::FromBytes(8, 10, 32, 215);
const Color PANEL = Color::FromBytes(46, 38, 120);
const Color PANEL_INNER = Color::FromBytes(66, 56, 160);
const Color GOLD = UiTheme::Gold();
const Color GREEN = UiTheme::Success();
const Color DARK_TEXT = UiTheme::Ink();
const Color GHOST = Color::FromBytes(255, 255, 255, 40);
// The glow, the die and the separate bonus display all use this centre, and the display shares
// FACE_SIZE with the die's faces. This lets the display replace the winning face without a jump in
// place or size.
const glm::vec2 DIE_CENTRE{0.0f, 150.0f};
constexpr float DIE_SIZE = 380.0f;
constexpr float FACE_SIZE = 270.0f;

Engine::Image* Panel(SceneObject* parent, const std::string& name, Color color, float radius,
                     glm::vec2 centre, glm::vec2 size) {
    auto* object = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(object, centre, size);
    auto* image = UIFactory::AddImage(object, color, radius);
    // Panels are decoration and must not catch taps, above all the ad tag, which lies on top of
    // its button.
    image->raycastTarget = false;
    return image;
}

void Shadow(Engine::Component* graphic, float distance, float size, float alpha) {
    auto* shadow = graphic->Owner().AddComponent<Engine::DropShadow>();
    shadow->SetOffsetDistance(distance);
    shadow->SetSize(size);
    shadow->SetEffectColor(Color(0, 0, 0, alpha));
}

Engine::Button* Button(SceneObject* parent, const std::string& name, const std::string& label,
                       Color background, Color text, float fontSize, glm::vec2 centre, glm::vec2 size) {
    auto* button = UIFactory::CreateButton(parent, name, label, background, text, fontSize);
    UIFactory::PlaceCentered(button, centre, size);
    if (auto* image = button->Owner().GetComponent<Engine::Image>()) {
        // A radius of half the height rounds the ends fully: 85 for a height of 170, 56 for 112.
        image->cornerRadius = size.y / 2.0f;
        Shadow(image, 10, 10, 0.45f);
    }
    if (auto* caption = button->Owner().GetComponentInChildren<Engine::Text>(true))
        caption->fontStyle = Engine::FontStyle::Bold;
    return button;
}

// The ad button carries a small "AD" tag in its corner so the player knows what the tap costs.
void AdTag(Engine::Button* button, glm::vec2 buttonSize) {
    // Positions count from the button's centre. For 640 by 170 the tag sits at (274, 71), so with
    // its size of 96 by 52 it reaches 2 units past the right edge and 12 above the top.
    auto* tag =
        Panel(&button->Owner(), "AdTag", GOLD, 26, {buttonSize.x / 2 - 46, buttonSize.y / 2 - 14}, {96, 52});
    auto* text = UIFactory::AddText(&tag->Owner(), "Text", "AD", 34, DARK_TEXT);
    text->fontStyle = Engine::FontStyle::Bold;
    text->raycastTarget = false;
}

XpBonusDice* Die(SceneObject* parent) {
    auto* object = UIFactory::CreateObject("XpDice", parent);
    UIFactory::PlaceCentered(object, DIE_CENTRE, {DIE_SIZE, DIE_SIZE});
    auto* body = Panel(object, "Body", UiTheme::Snow(), 76, {0, 0}, {DIE_SIZE, DIE_SIZE});
    // Shifted down by 10 and 50 shorter than the body, the bevel leaves a margin of 35 at the top
    // and 15 at the bottom, with 20 on each side.
    Panel(&body->Owner(), "Bevel", Color::FromBytes(226, 222, 244), 64, {0, -10},
          {DIE_SIZE - 40, DIE_SIZE - 50});
    // Face names count from 1, so the first object is "Face1" and the last carries FACE_COUNT.
    for (int face = 0; face < XpBonusDice::FACE_COUNT; ++face)
        XpBonusDisplay::Create(object, "Face" + std::to_string(face + 1), {0, 0}, FACE_SIZE);
    auto* pivot = UIFactory::CreateObject("Pivot", object);
    auto* dice = object->AddComponent<XpBonusDice>();
    dice->diceRect = Engine::WeakRef<SceneObject>(pivot);
    dice->body = Engine::WeakRef<SceneObject>(&body->Owner());
    return dice;
}

} // namespace

void XpBonusPopupTemplate::Register() {
    Engine::Resources::RegisterTemplate(XpBonusPopup::TEMPLATE_PATH, [](SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<XpBonusPopup>(XpBonusPopup::TEMPLATE_PATH, parent,
                                                                      Common::UIElementAnimations::Popup());
        SceneObject* root = &popup->Owner();
        UIFactory::AddImage(root, BACKDROP);
        auto* content = UIFactory::CreateStretched("Content", root);

        // tall enough that both buttons at its foot stand wholly on it
        Panel(content, "Panel", PANEL, 64, {0, -10}, {940, 1380});
        // Spans -170 to 470 in height. The description box further down starts exactly at its
        // lower edge, so moving or resizing one means adjusting the other.
        Panel(content, "PanelInner", PANEL_INNER, 52, {0, 150}, {860, 640});
        // Covers 575 to 705 while the panel ends at 680, so the ribbon stands 25 above the panel's
        // top edge.
        auto* ribbon = Panel(content, "Ribbon", GOLD, 40, {0, 640}, {620, 130});
        Shadow(ribbon, 8, 10, 0.4f);
        auto* title = UIFactory::AddText(&ribbon->Owner(), "Title", "XP BONUS", 78, DARK_TEXT);
        title->fontStyle = Engine::FontStyle::Bold;
        title->raycastTarget = false;

        // A radius of half the side makes a circle, 300 of 600 here and 230 of 460 for the core.
        // The popup hides this object before the first spin and shows it after a roll.
        auto* glow =
            Panel(content, "ShinnyFlar", Color::FromBytes(255, 255, 255, 40), 300, DIE_CENTRE, {600, 600});
        Panel(&glow->Owner(), "Core", Color::FromBytes(255, 244, 200, 70), 230, {0, 0}, {460, 460});
        popup->shinnyFlar = Engine::WeakRef<SceneObject>(&glow->Owner());

        auto* dice = Die(content);
        popup->xpDice = Engine::WeakRef<XpBonusDice>(dice);
        // This is not one of the die's faces. The popup's Start hides it, and it appears when a
        // won bonus is about to leave for the match.
        auto* display = XpBonusDisplay::Create(content, "BonusDisplay", DIE_CENTRE, FACE_SIZE);
        popup->bonusDisplay = Engine::WeakRef<XpBonusDisplay>(display);

        // The text stays empty here because UpdateDisplay fills it for the first spin and again
        // after a roll.
        auto* description = UIFactory::AddText(content, "Description", "", 44, Color::White());
        UIFactory::PlaceCentered(description, {0, -255}, {840, 170});
        description->raycastTarget = false;
        popup->description = Engine::WeakRef<Engine::Text>(description);

        // The ad, free-roll and keep-it buttons share this size and the same place, since the
        // popup shows one of them at a time. They cover -525 to -355, which leaves 15 below the
        // description and 19 above the close button.
        const glm::vec2 mainSize{640, 170};
        auto* ad = Button(content, "ConfirmWithAdButton", "LET'S GO", GREEN, Color::White(), 68, {0, -440},
                          mainSize);
        AdTag(ad, mainSize);
        popup->confirmWithAdButton = Engine::WeakRef<Engine::Button>(ad);
        popup->freeRollButton = Engine::WeakRef<Engine::Button>(
            Button(content, "FreeRollButton", "ROLL FOR FREE", GOLD, DARK_TEXT, 64, {0, -440}, mainSize));
        popup->specialKeepItButton = Engine::WeakRef<Engine::Button>(
            Button(content, "SpecialKeepItButton", "KEEP IT", GOLD, DARK_TEXT, 68, {0, -440}, mainSize));
        // The caption here and the one on the ad button are starting values: UpdateDisplay
        // replaces both, with different words before and after a roll.
        popup->closeButton = Engine::WeakRef<Engine::Button>(
            Button(content, "CloseButton", "NO THANKS", GHOST, Color::White(), 50, {0, -600}, {460, 112}));
        return Common::UITemplates::Finish(popup);
    });
}

} // namespace Quorvanel::Zolto
