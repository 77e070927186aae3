/*
 * Builds the popup that shows a single classic theme card, and fills it with a theme. Build
 * assembles the object tree once per instance and stores weak references to its parts in the
 * popup's fields. OpenAndWait passes the theme to the base class's opening routine, and Init then
 * binds the popup, gives the card its theme and joins the card's toggles to the popup's two
 * groups.
 */
#include "game/collection/views/CollectionPopup.h"

#include "engine/resources/Resources.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/collection/views/CollectionCellTemplates.h"
#include "game/collection/views/CollectionRowTemplates.h"
#include "game/collection/views/CollectionScrollTools.h"
#include "game/collection/views/CollectionTheme.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;
using Cells = CollectionCellTemplates;

Engine::ToggleGroup* Group(SceneObject* root, const std::string& name) {
    auto* group = UIFactory::CreateObject(name, root)->AddComponent<Engine::ToggleGroup>();
    // Lets a group have no toggle on, which is needed when the equipped avatar or dice skin is not
    // part of the shown theme.
    group->allowSwitchOff = true;
    return group;
}

SceneObject* Build(SceneObject* parent) {
    auto* popup = Common::UITemplates::BeginElement<CollectionPopup>(CollectionPopup::TEMPLATE_PATH, parent,
                                                                     Common::UIElementAnimations::Popup());
    SceneObject* root = &popup->Owner();
    UIFactory::AddImage(root, UiTheme::Veil());
    SceneObject* next = UIFactory::CreateStretched("Next", root);
    // The clear image gives the full-screen button an area to be pressed without hiding the veil
    // behind it.
    UIFactory::AddImage(next, Engine::Color::Clear());
    next->AddComponent<Engine::Button>();
    auto* continueButton = next->AddComponent<Common::ContinueButton>();
    continueButton->text =
        Engine::WeakRef<Engine::Text>(Cells::Label(next, "Text", "", 44, Cells::PALE, {0, -560}, {900, 80}));
    popup->nextButton = Engine::WeakRef<Common::ContinueButton>(continueButton);

    SceneObject* holder = UIFactory::CreateObject("Theme", root);
    // The holder has no height of its own and sits half a card above the centre: 600 / 2 = 300.
    UIFactory::PlaceCentered(holder, {0, CollectionRowTemplates::THEME_HEIGHT / 2}, {1080, 0});
    popup->collectionTheme = Engine::WeakRef<CollectionTheme>(CollectionTheme::Build(holder));
    Engine::Button* close =
        UIFactory::CreateButton(root, "CloseButton", "X", UiTheme::Danger(), Color::White(), 48);
    // The button's centre is at 600 / 2 + 20 = 320, so with its height of 100 it spans 270 to 370
    // and straddles the card's top edge at 300.
    UIFactory::PlaceCentered(close, {470, CollectionRowTemplates::THEME_HEIGHT / 2 + 20}, {100, 100});
    popup->closeButton = Engine::WeakRef<Engine::Button>(close);
    popup->avatarsToggleGroup = Engine::WeakRef<Engine::ToggleGroup>(Group(root, "AvatarsToggleGroup"));
    popup->diceSkinsToggleGroup = Engine::WeakRef<Engine::ToggleGroup>(Group(root, "DiceSkinsToggleGroup"));
    return Common::UITemplates::Finish(popup);
}

} // namespace

void CollectionPopup::RegisterTemplate() { Engine::Resources::RegisterTemplate(TEMPLATE_PATH, Build); }

Engine::Task<void> CollectionPopup::OpenAndWait(std::shared_ptr<CollectionThemeModel> theme) {
    if (!theme)
        co_return;
    co_await OpenThemeAndWait<CollectionPopup>(TEMPLATE_PATH, std::move(theme));
}

void CollectionPopup::Init(const std::shared_ptr<CollectionThemeModel>& themeConfig) {
    // Bind comes before the early return, so the popup is bound even when there is no card or no
    // theme to show.
    Bind();
    auto* card = collectionTheme.Get();
    if (card == nullptr || !themeConfig)
        return;
    card->Init(themeConfig);
    // Done from the card's owner downwards, after the card has received its theme.
    JoinToggleGroups(card->Owner());
}

} // namespace Quorvanel::Zolto
