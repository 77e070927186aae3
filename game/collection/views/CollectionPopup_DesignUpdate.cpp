/*
 * Builds the redesigned popup around one theme card, finds the theme by name and keeps a gold
 * frame in step with the theme's reward. Build creates the parts and leaves weak references to
 * them in the popup. OpenAndWait turns the name into a model before anything opens. Init sets the
 * frame from the reward's present state, and the subscription made in BindExtras updates it if the
 * theme is completed while the popup is up.
 */
#include "game/collection/views/CollectionPopup_DesignUpdate.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/collection/model/CollectionUtils.h"
#include "game/collection/views/CollectionCellTemplates.h"
#include "game/collection/views/CollectionRowTemplates.h"
#include "game/collection/views/CollectionScrollTools.h"
#include "game/collection/views/CollectionThemeView_DesignUpdate.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;
using Cells = CollectionCellTemplates;

SceneObject* Build(SceneObject* parent) {
    auto* popup = Common::UITemplates::BeginElement<CollectionPopup_DesignUpdate>(
        CollectionPopup_DesignUpdate::TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
    SceneObject* root = &popup->Owner();
    UIFactory::AddImage(root, UiTheme::Veil());
    SceneObject* next = UIFactory::CreateStretched("Next", root);
    UIFactory::AddImage(next, Engine::Color::Clear());
    next->AddComponent<Engine::Button>();
    auto* continueButton = next->AddComponent<Common::ContinueButton>();
    continueButton->text =
        Engine::WeakRef<Engine::Text>(Cells::Label(next, "Text", "", 44, Cells::PALE, {0, -560}, {900, 80}));
    popup->nextButton = Engine::WeakRef<Common::ContinueButton>(continueButton);

    // The frame is 1030 by 624 and the card drawn over it is 1000 by 590, so a gold rim of 15
    // shows at the sides and 17 at the top and bottom. It is created before the card to lie behind
    // it.
    SceneObject* frame = UIFactory::CreateBox(
        root, "GoldFrame", {0, 0}, {1030, CollectionRowTemplates::THEME_HEIGHT + 24}, Cells::GOLD, 56);
    // The frame is decoration only; without this it would take presses meant for the Next button
    // behind it.
    frame->GetComponent<Engine::Image>()->raycastTarget = false;
    frame->SetActive(false);
    popup->goldFrame = Engine::WeakRef<SceneObject>(frame);
    SceneObject* holder = UIFactory::CreateObject("Theme", root);
    // The row built below hangs from its parent's top edge. The holder has no height and sits at
    // 600 / 2 = 300, so the row runs from 300 down to -300 and ends up centred in the popup.
    UIFactory::PlaceCentered(holder, {0, CollectionRowTemplates::THEME_HEIGHT / 2}, {1080, 0});
    auto* card = CollectionRowTemplates::BuildThemeCard(holder);
    popup->collectionTheme = Engine::WeakRef<CollectionThemeView_DesignUpdate>(card);
    Engine::Button* close =
        UIFactory::CreateButton(root, "CloseButton", "X", UiTheme::Danger(), Color::White(), 48);
    UIFactory::PlaceCentered(close, {470, CollectionRowTemplates::THEME_HEIGHT / 2 + 20}, {100, 100});
    popup->closeButton = Engine::WeakRef<Engine::Button>(close);
    auto* avatars = UIFactory::CreateObject("AvatarsToggleGroup", root)->AddComponent<Engine::ToggleGroup>();
    auto* diceSkins =
        UIFactory::CreateObject("DiceSkinsToggleGroup", root)->AddComponent<Engine::ToggleGroup>();
    // Both groups may be empty, since the equipped avatar or dice skin can belong to another
    // theme.
    avatars->allowSwitchOff = true;
    diceSkins->allowSwitchOff = true;
    popup->avatarsToggleGroup = Engine::WeakRef<Engine::ToggleGroup>(avatars);
    popup->diceSkinsToggleGroup = Engine::WeakRef<Engine::ToggleGroup>(diceSkins);
    return Common::UITemplates::Finish(popup);
}

// Compares names exactly and returns the first match, or null when no theme has the name.
std::shared_ptr<CollectionThemeModel> FindTheme(const std::string& name) {
    for (const auto& theme : CollectionUtils::ThemeModels())
        if (theme->name == name)
            return theme;
    return nullptr;
}

} // namespace

void CollectionPopup_DesignUpdate::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, Build);
}

Engine::Task<void> CollectionPopup_DesignUpdate::OpenAndWait(std::string themeName) {
    // The lookup comes before opening, so an unknown name leaves only a warning in the log and no
    // popup appears.
    const auto theme = FindTheme(themeName);
    if (!theme) {
        Common::Log::Warning("No collection theme named " + themeName +
                             ": the collection popup is not shown");
        co_return;
    }
    co_await OpenThemeAndWait<CollectionPopup_DesignUpdate>(TEMPLATE_PATH, theme);
}

// The callback captures this, so the subscription is kept in themeCompleted_ and must be dropped
// in UnbindExtras before the popup goes away. The frame is looked up again at each event because
// it is only weakly held, and a null theme hides it.
void CollectionPopup_DesignUpdate::BindExtras() {
    if (auto* card = collectionTheme.Get())
        themeCompleted_ =
            card->ThemeCompleted().Subscribe([this](const std::shared_ptr<CollectionThemeModel>& theme) {
                if (auto* frame = goldFrame.Get())
                    frame->SetActive(theme && theme->IsRewardAlreadyCollected());
            });
}

void CollectionPopup_DesignUpdate::UnbindExtras() { themeCompleted_.Reset(); }

void CollectionPopup_DesignUpdate::Init(const std::shared_ptr<CollectionThemeModel>& themeConfig) {
    Bind();
    auto* card = collectionTheme.Get();
    if (card == nullptr || !themeConfig)
        return;
    card->SetConfig(themeConfig);
    // ThemeCompleted reports only a change, so a reward collected before the popup opened has to
    // be read from the model here.
    if (auto* frame = goldFrame.Get())
        frame->SetActive(themeConfig->IsRewardAlreadyCollected());
    JoinToggleGroups(card->Owner());
}

} // namespace Quorvanel::Zolto
