/*
 * Builds the panel shared by the item popups and switches it between avatar and dice skin. Build
 * makes both previews at once, in the same place, and hands back weak references to the parts that
 * change or are clicked. Show then turns on the preview that fits the item's kind and fills in its
 * text and picture. Build leaves both previews active, so Show has to be called before the panel
 * is seen.
 */
#include "game/collection/views/CollectionItemPopupLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "game/collection/UsersLoader.h"
#include "game/collection/views/CollectionCellTemplates.h"
#include "game/matchengine/DieFaceGraphic.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;
using Cells = CollectionCellTemplates;

using Words = CollectionItemPopupLayout::Words;

// With an empty term the text stays as it was written and is not tied to a translation.
Engine::Text* Localized(Engine::Text* text, const Words& words) {
    return words.term.empty() ? text : Common::LocalizedText::Localize(text, words.term);
}

// Each preview group gets its own description at the same spot, so it is hidden together with its
// group.
Engine::Text* Description(SceneObject* group, const Words& words) {
    Engine::Text* description =
        Localized(UIFactory::AddText(group, "Description", words.text, 40, Cells::PALE), words);
    UIFactory::PlaceCentered(description, {0, -190}, {700, 150});
    return description;
}

} // namespace

CollectionItemPopupLayout CollectionItemPopupLayout::Build(SceneObject* root, const Words& title,
                                                           const std::string& actionName,
                                                           const Words& actionLabel,
                                                           const Words& descriptionTemplate) {
    CollectionItemPopupLayout layout;
    UIFactory::AddImage(root, UiTheme::Veil());
    SceneObject* panel = UIFactory::CreateObject("Panel", root);
    UIFactory::PlaceCentered(UIFactory::AddImage(panel, Cells::CARD, 48), {0, 0}, {860, 980});
    // The panel is 980 high, so its top is at 490; the header spans 350 to 490 and closes flush
    // with it.
    SceneObject* header = UIFactory::CreateBox(panel, "Header", {0, 420}, {860, 140}, Cells::PANEL, 48);
    Localized(Cells::Label(header, "Title", title.text, 60, Cells::GOLD, {0, 0}, {700, 120}), title);
    Engine::Button* close =
        UIFactory::CreateButton(panel, "CloseButton", "X", UiTheme::Danger(), Color::White(), 48);
    // The cross spans y from 410 to 510, so it sticks out 20 units above the panel.
    UIFactory::PlaceCentered(close, {370, 460}, {100, 100});
    layout.closeButton = Engine::WeakRef<Engine::Button>(close);

    SceneObject* avatar = UIFactory::CreateObject("AvatarPreview", panel);
    UIFactory::PlaceCentered(avatar, {0, 60}, {800, 640});
    // Inside its group the frame spans y from -90 to 250 and the description starts at -115, which
    // leaves 25 units between them. The dice group below repeats these numbers, so the layout does
    // not jump between kinds.
    SceneObject* avatarFrame = UIFactory::CreateBox(avatar, "Frame", {0, 80}, {340, 340}, Cells::CELL, 40);
    SceneObject* picture = UIFactory::CreateObject("Image", avatarFrame);
    UIFactory::PlaceCentered(picture, {0, 0}, {300, 300});
    Engine::Image* image = UIFactory::AddImage(picture, Color::White(), 30);
    image->preserveAspect = true;
    layout.avatarPreviewContainer = Engine::WeakRef<SceneObject>(avatar);
    layout.avatarImage = Engine::WeakRef<Engine::Image>(image);
    layout.avatarDescription = Engine::WeakRef<Engine::Text>(Description(avatar, descriptionTemplate));

    SceneObject* dice = UIFactory::CreateObject("DicePreview", panel);
    UIFactory::PlaceCentered(dice, {0, 60}, {800, 640});
    SceneObject* diceFrame = UIFactory::CreateBox(dice, "Frame", {0, 80}, {340, 340}, Cells::CELL, 40);
    SceneObject* die = UIFactory::CreateObject("Die", diceFrame);
    UIFactory::PlaceCentered(die, {0, 0}, {240, 240});
    layout.dicePreviewContainer = Engine::WeakRef<SceneObject>(dice);
    layout.diceRenderer = Engine::WeakRef<DieFaceGraphic>(die->AddComponent<DieFaceGraphic>());
    layout.diceDescription = Engine::WeakRef<Engine::Text>(Description(dice, descriptionTemplate));

    Engine::Button* action =
        UIFactory::CreateButton(panel, actionName, actionLabel.text, UiTheme::Success(), Color::White(), 56);
    // The label is a child made by CreateButton, so it has to be looked up before it can be tied
    // to its term.
    Localized(action->Owner().GetComponentInChildren<Engine::Text>(true), actionLabel);
    // Spans y from -450 to -310, below both descriptions, which end at -205 in the panel.
    UIFactory::PlaceCentered(action, {0, -380}, {520, 140});
    if (auto* text = action->Owner().GetComponentInChildren<Engine::Text>(true))
        text->fontStyle = Engine::FontStyle::Bold;
    layout.actionButton = Engine::WeakRef<Engine::Button>(action);
    // The scene holds the objects and the layout just refers to them, which is why Show tests each
    // reference before use.
    return layout;
}

bool CollectionItemPopupLayout::Show(const std::string& kind, const CollectionItemModel& item,
                                     const std::string& description) const {
    // The kind is checked before anything is touched, so an unknown one leaves the panel
    // unchanged.
    const bool isDice = kind == "DICE_SKIN";
    if (!isDice && kind != "AVATAR")
        return false;
    if (auto* group = dicePreviewContainer.Get())
        group->SetActive(isDice);
    if (auto* group = avatarPreviewContainer.Get())
        group->SetActive(!isDice);
    if (auto* text = (isDice ? diceDescription : avatarDescription).Get())
        text->SetText(description);
    if (isDice) {
        if (auto* die = diceRenderer.Get()) {
            // The present look is changed and written back, so an unknown skin keeps the colours
            // of the die shown before.
            DieFaceGraphic::Look look = die->GetLook();
            if (const auto skin = UsersLoader::Instance().GetDiceSkin(item.name)) {
                look.faceColor = skin->faceColor;
                look.pipColor = skin->pipColor;
            }
            die->SetLook(look);
        }
    } else if (auto* image = avatarImage.Get()) {
        // The looked up avatar is assigned as it comes, replacing the previous picture.
        image->sprite = UsersLoader::Instance().GetAvatar(item.name);
    }
    return true;
}

} // namespace Quorvanel::Zolto
