/*
 * Builds the item cells of the collection as scene trees, with no prefab behind them. Each public
 * builder picks a component type and calls AvatarCell or DiceSkinCell, which first has BuildCell
 * make the shared parts and then hangs the picture under the cell's views. BuildCell writes weak
 * references to the parts into the component's fields, and the component later shows, hides and
 * colours them as its item and state change. The parts that depend on the item start hidden or
 * empty, so a new cell means little until it is given a config.
 */
#include "game/collection/views/CollectionCellTemplates.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIParticleSystem.h"
#include "framework/localization/LocalizedText.h"
#include "game/collection/views/CollectionAvatar.h"
#include "game/collection/views/CollectionAvatar_DesignUpdate.h"
#include "game/collection/views/CollectionDiceSkin.h"
#include "game/collection/views/CollectionDiceSkin_DesignUpdate.h"
#include "game/matchengine/DieFaceGraphic.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;

const Color VEIL(0.05f, 0.06f, 0.12f, 0.55f);
const Color COIN(1.0f, 0.78f, 0.18f, 1);
const Color RED(0.93f, 0.2f, 0.22f, 1);
const Color GREEN(0.3f, 0.82f, 0.4f, 1);

// A positive inset shrinks the object on all four sides and a negative one makes it stick out: in
// a 190 x 220 cell, {10, 10} gives 170 x 200 and {-7, -7} gives 204 x 234.
SceneObject* Stretched(const std::string& name, SceneObject* parent, glm::vec2 inset = {0, 0}) {
    SceneObject* object = UIFactory::CreateStretched(name, parent);
    auto* rect = object->GetComponent<Engine::RectTransform>();
    rect->SetOffsetMin(inset);
    rect->SetOffsetMax(-inset);
    return object;
}

// Created inactive; the cell's RefreshDebugButtons decides when it shows.
Engine::Button* DebugButton(SceneObject* cell, const std::string& name, const std::string& label,
                            glm::vec2 centre) {
    Engine::Button* button =
        UIFactory::CreateButton(cell, name, label, Color(0.55f, 0.2f, 0.75f, 1), Color::White(), 24);
    UIFactory::PlaceCentered(button, centre, {84, 44});
    button->Owner().SetActive(false);
    return button;
}

// The burst of an unlock and the sparkles of the equipped item, over the picture.
void AddParticles(SceneObject* root, CollectionItemView_DesignUpdate* cell) {
    // The burst gets no emission rate here: the cell emits UNLOCK_PARTICLES at once on entering
    // the Unlock state. The sparkles do get a rate, and PlaySelectedParticles starts and stops
    // them.
    SceneObject* burst = Stretched("UnlockParticles", root);
    auto* unlock = burst->AddComponent<Engine::UIParticleSystem>();
    unlock->colors = {CollectionCellTemplates::GOLD, Color::White(), COIN};
    unlock->lifetime = 0.8f;
    unlock->speed = 320;
    unlock->startSize = 16;
    unlock->gravity = 300;
    cell->unlockParticles = Engine::WeakRef<Engine::UIParticleSystem>(unlock);
    SceneObject* sparkles = Stretched("SelectedParticles", root);
    auto* selected = sparkles->AddComponent<Engine::UIParticleSystem>();
    selected->colors = {CollectionCellTemplates::GOLD, Color::White()};
    selected->emissionRate = 5;
    selected->lifetime = 0.9f;
    selected->speed = 60;
    selected->spread = 70;
    selected->startSize = 10;
    selected->endSize = 2;
    selected->maxParticles = 12;
    cell->selectedParticles.emplace_back(selected);
}

// Everything but the picture; `T` is the cell's kind.
template <class T>
T* BuildCell(SceneObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    // T needs the reference fields assigned below. They have to be filled before the cell's
    // BindHandlers runs, from Start or SetConfig, because it runs once and skips an empty
    // reference for good.
    SceneObject* root = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(root, centre, size);
    // Reaches 7 units past the cell on each side, so it frames the background. As the toggle's
    // check graphic it follows the toggle and needs no code of its own in the cell.
    SceneObject* rim = Stretched("SelectedFrame", root, {-7, -7});
    Engine::Image* rimImage = UIFactory::AddImage(rim, CollectionCellTemplates::GOLD, 34);
    SceneObject* background = Stretched("Background", root);
    UIFactory::AddImage(background, CollectionCellTemplates::CELL, 28);
    // Holds the picture, so that Blink can scale it apart from the rim, price and badges. Its
    // image is there for RefreshLook, which looks for an Image on this object, and it takes no
    // touches.
    SceneObject* views = Stretched("Views", root, {10, 10});
    UIFactory::AddImage(views, UiTheme::Transparent())->raycastTarget = false;
    auto* cell = root->AddComponent<T>();
    cell->views = Engine::WeakRef<SceneObject>(views);
    auto* toggle = root->AddComponent<Engine::Toggle>();
    toggle->SetCheckGraphic(rimImage);
    cell->toggle = Engine::WeakRef<Engine::Toggle>(toggle);

    // RefreshLook switches the veil on for the Locked and Purchasable states. It takes no touches,
    // so it does not block the cell's buttons.
    SceneObject* veil = Stretched("Locked", root);
    UIFactory::AddImage(veil, VEIL, 28)->raycastTarget = false;
    cell->lockedLook = Engine::WeakRef<SceneObject>(veil);

    // The branch is chosen at compile time by whether T has an unlockText field, so each kind of
    // cell needs just the fields of its own branch.
    if constexpr (requires { cell->unlockText; }) {
        // the classic cells: one strip with the whole price or the unlock method's word
        SceneObject* strip = UIFactory::CreateBox(root, "UnlockText", {0, -size.y / 2 + 26},
                                                  {size.x - 16, 44}, Color(0.08f, 0.09f, 0.16f, 0.92f), 12);
        Engine::Text* text = CollectionCellTemplates::Label(
            strip, "Text", "", 26, CollectionCellTemplates::GOLD, {0, 0}, {size.x - 20, 42});
        strip->SetActive(false);
        cell->unlockText = Engine::WeakRef<Engine::Text>(text);
        // The strip goes into the same field as the redesigned cell's price pill, so RefreshLook
        // hides either of them once the item is owned.
        cell->unlockCoinContainer = Engine::WeakRef<SceneObject>(strip);
    } else {
        // With the default size the pill is 160 x 46 and centred at y = -80.
        SceneObject* price = UIFactory::CreateBox(root, "Price", {0, -size.y / 2 + 30}, {size.x - 30, 46},
                                                  Color(0.08f, 0.09f, 0.16f, 0.9f), 23);
        // the coin at the pill's left end; the amount in the rest, shrunk to fit rather than reach it
        constexpr float COIN_SIZE = 30, COIN_MARGIN = 8, GAP = 4;
        // For the 160 wide pill the coin's centre is -80 + 8 + 15 = -57, so the coin spans -72 to
        // -42.
        UIFactory::CreateBox(price, "Coin", {-(size.x - 30) / 2 + COIN_MARGIN + COIN_SIZE / 2, 0},
                             {COIN_SIZE, COIN_SIZE}, COIN, COIN_SIZE / 2);
        Engine::Text* amount =
            UiTheme::ShrinkToFit(UIFactory::AddText(price, "Text", "", 30, Color::White()));
        amount->fontStyle = Engine::FontStyle::Bold;
        auto* amountRect = amount->Owner().GetComponent<Engine::RectTransform>();
        // The left offset is 8 + 30 + 4 = 42, so in the 160 wide pill the amount starts at -38, 4
        // units right of the coin, and ends at 72. That leaves 110 units for the shrinking text.
        amountRect->SetOffsetMin({COIN_MARGIN + COIN_SIZE + GAP, 0});
        amountRect->SetOffsetMax({-COIN_MARGIN, 0});
        price->SetActive(false);
        cell->unlockCoinContainer = Engine::WeakRef<SceneObject>(price);
        cell->unlockCoinsText = Engine::WeakRef<Engine::Text>(amount);

        // Sits in the same place as the price pill; ShowUnlockMethod turns on one and turns off
        // the other. The referenced image is the box's own, so switching its owner also hides the
        // glyph and the level inside.
        SceneObject* method = UIFactory::CreateBox(root, "Method", {0, -size.y / 2 + 30}, {64, 46}, COIN, 23);
        method->SetActive(false);
        cell->collectionUnlockModeImage =
            Engine::WeakRef<Engine::Image>(method->GetComponent<Engine::Image>());
        Engine::Text* glyph = UIFactory::AddText(method, "Text", "", 26, UiTheme::Night());
        glyph->fontStyle = Engine::FontStyle::Bold;
        cell->collectionUnlockModeText = Engine::WeakRef<Engine::Text>(glyph);
        Engine::Text* level =
            CollectionCellTemplates::Label(method, "Level", "", 26, UiTheme::Night(), {0, 0}, {64, 46});
        cell->unlockXpLevelText = Engine::WeakRef<Engine::Text>(level);
    }

    // For the default size the badge spans x from -94 to -24 and y from 75 to 109, in the top left
    // corner. SetConfig shows it for an unlocked item whose unlock animation has not been played.
    SceneObject* badge =
        UIFactory::CreateBox(root, "New", {-size.x / 2 + 36, size.y / 2 - 18}, {70, 34}, GREEN, 17);
    Common::LocalizedText::Localize(
        CollectionCellTemplates::Label(badge, "Caption", "NEW", 22, Color::White(), {0, 0}, {70, 34}),
        "Collection/New");
    badge->SetActive(false);
    cell->newNotif = Engine::WeakRef<SceneObject>(badge);
    // Centred at (81, 96) with a radius of 15 in the default cell, so it reaches 1 unit past the
    // top and right edges.
    SceneObject* dot =
        UIFactory::CreateBox(root, "RedDot", {size.x / 2 - 14, size.y / 2 - 14}, {30, 30}, RED, 15);
    dot->GetComponent<Engine::Image>()->raycastTarget = false;
    dot->SetActive(false);
    cell->redDotNotif = Engine::WeakRef<SceneObject>(dot);

    AddParticles(root, cell);
    // A clear image over the whole cell gives the button something to be touched on.
    // SetUnlockButtonInteractable stops that image from taking touches once the item is unlocked,
    // or the toggle below could not be reached.
    SceneObject* unlock = Stretched("UnlockButton", root);
    UIFactory::AddImage(unlock, Engine::Color::Clear());
    cell->unlockButton = Engine::WeakRef<Engine::Button>(unlock->AddComponent<Engine::Button>());
    // With the default width the two debug buttons span -93 to -9 and 9 to 93, leaving 18 units
    // between them.
    cell->debugUnlockButton =
        Engine::WeakRef<Engine::Button>(DebugButton(root, "DebugUnlock", "Unl", {-size.x / 2 + 44, 0}));
    cell->debugReLockButton =
        Engine::WeakRef<Engine::Button>(DebugButton(root, "DebugReLock", "Lock", {size.x / 2 - 44, 0}));
    return cell;
}

} // namespace

const Color CollectionCellTemplates::PANEL(0.1f, 0.11f, 0.2f, 1);
const Color CollectionCellTemplates::CARD(0.17f, 0.19f, 0.33f, 1);
const Color CollectionCellTemplates::CELL(0.25f, 0.28f, 0.46f, 1);
const Color CollectionCellTemplates::GOLD(1.0f, 0.8f, 0.22f, 1);
const Color CollectionCellTemplates::PALE(0.86f, 0.88f, 1.0f, 1);

// The label takes no touches, so it does not block a button or toggle under it. The returned
// text's Owner is the child and not the holder: switching it off hides the words and leaves the
// holder active.
Engine::Text* CollectionCellTemplates::Label(SceneObject* parent, const std::string& name,
                                             const std::string& text, float fontSize, Color color,
                                             glm::vec2 centre, glm::vec2 box) {
    Engine::Text* label = UIFactory::CreateLabel(parent, name, text, fontSize, color, centre, box,
                                                 Engine::TextAnchor::MiddleCenter, true);
    label->raycastTarget = false;
    return label;
}

namespace {

// The picture is a square sized by the width alone: 190 - 40 = 150, raised by 14, so it spans y
// from -61 to 89 and leaves room for the price below. It gets no sprite here.
template <class T>
T* AvatarCell(SceneObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    auto* cell = BuildCell<T>(parent, name, centre, size);
    SceneObject* views = cell->views.Get();
    SceneObject* picture = UIFactory::CreateObject("Picture", views);
    UIFactory::PlaceCentered(picture, {0, 14}, {size.x - 40, size.x - 40});
    Engine::Image* image = UIFactory::AddImage(picture, Color::White(), 20);
    image->preserveAspect = true;
    image->raycastTarget = false;
    cell->image = Engine::WeakRef<Engine::Image>(image);
    return cell;
}

// Same plan as AvatarCell with a wider margin: 190 - 60 = 130. The die keeps its default look
// until the cell's ShowPicture gives it the skin's colours.
template <class T>
T* DiceSkinCell(SceneObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    auto* cell = BuildCell<T>(parent, name, centre, size);
    SceneObject* views = cell->views.Get();
    SceneObject* picture = UIFactory::CreateObject("Die", views);
    UIFactory::PlaceCentered(picture, {0, 14}, {size.x - 60, size.x - 60});
    auto* die = picture->AddComponent<DieFaceGraphic>();
    die->raycastTarget = false;
    cell->die = Engine::WeakRef<DieFaceGraphic>(die);
    return cell;
}

} // namespace

// Returns the component on the new root. The caller still has to call SetConfig to show an item.
CollectionAvatar_DesignUpdate* CollectionCellTemplates::BuildAvatarCell(SceneObject* parent,
                                                                        const std::string& name,
                                                                        glm::vec2 centre, glm::vec2 size) {
    return AvatarCell<CollectionAvatar_DesignUpdate>(parent, name, centre, size);
}

CollectionDiceSkin_DesignUpdate* CollectionCellTemplates::BuildDiceSkinCell(SceneObject* parent,
                                                                            const std::string& name,
                                                                            glm::vec2 centre,
                                                                            glm::vec2 size) {
    return DiceSkinCell<CollectionDiceSkin_DesignUpdate>(parent, name, centre, size);
}

// Shares AvatarCell with the redesigned cell, so a change there alters both; just the component
// type, and with it BuildCell's price branch, differs.
CollectionAvatar* CollectionCellTemplates::BuildClassicAvatarCell(SceneObject* parent,
                                                                  const std::string& name, glm::vec2 centre,
                                                                  glm::vec2 size) {
    return AvatarCell<CollectionAvatar>(parent, name, centre, size);
}

CollectionDiceSkin* CollectionCellTemplates::BuildClassicDiceSkinCell(SceneObject* parent,
                                                                      const std::string& name,
                                                                      glm::vec2 centre, glm::vec2 size) {
    return DiceSkinCell<CollectionDiceSkin>(parent, name, centre, size);
}

} // namespace Quorvanel::Zolto
