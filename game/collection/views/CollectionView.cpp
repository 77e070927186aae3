/*
 * Builds the classic page as a registered template and drives its grid afterwards. Build creates
 * the toggle groups, the badge strip and the grid, then adds the view and hands it a weak
 * reference to the grid. Init switches the grid on and fills or refreshes it; ResetScrollView and
 * FocusOn then only move it. Since the reference is weak, the methods check it and do nothing once
 * the grid is gone.
 */
#include "game/collection/views/CollectionView.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "game/collection/views/BaseCollectionElementNotifView.h"
#include "game/collection/views/CollectionCellTemplates.h"
#include "game/collection/views/CollectionScrollTools.h"
#include "game/collection/views/ThemesGridAdapter.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::SceneObject;
using Engine::UIFactory;

// Sets both the strip's height and the grid's top inset, so the two stay in step when it changes.
constexpr float KIND_STRIP_HEIGHT = 110;

// One kind's chip with its red-dot badge.
template <class Badge>
void KindChip(SceneObject* strip, const std::string& name, const std::string& term,
              const std::string& caption, float x) {
    SceneObject* chip =
        UIFactory::CreateBox(strip, name, {x, 0}, {380, 84}, CollectionCellTemplates::CARD, 42);
    Common::LocalizedText::Localize(
        CollectionCellTemplates::Label(chip, "Caption", caption, 34, CollectionCellTemplates::PALE, {0, 0},
                                       {360, 80}),
        term);
    BaseCollectionElementNotifView::AddTo<Badge>(*chip, Badge::OBJECT_NAME);
}

// The strip over the grid: the avatars' and the dice skins' red-dot counts.
void BuildKindStrip(SceneObject* root) {
    SceneObject* strip = UIFactory::CreateObject(CollectionView::KIND_STRIP, root);
    auto* rect = strip->GetComponent<Engine::RectTransform>();
    // Anchored along the parent's top edge with the pivot on its own top, the strip takes the
    // parent's full width (size delta 0) and hangs down by its height.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, KIND_STRIP_HEIGHT});
    rect->SetAnchoredPosition({0, 0});
    // At 380 wide, centres of -220 and 220 put the chips at -410 to -30 and 30 to 410, which
    // leaves a gap of 60 between them.
    KindChip<AvatarNotifView>(strip, "Avatars", "Collection/Avatars", "AVATARS", -220);
    KindChip<DiceSkinNotifView>(strip, "DiceSkins", "Collection/DiceSkins", "DICE SKINS", 220);
}

SceneObject* Build(SceneObject* parent) {
    SceneObject* root = UIFactory::CreateStretched(CollectionView::TEMPLATE_PATH, parent);
    // Each kind has a group of its own, so choosing an avatar does not switch off the chosen dice
    // skin.
    SceneObject* groups = UIFactory::CreateObject("ToggleGroups", root);
    auto* avatars =
        UIFactory::CreateObject("AvatarsToggleGroup", groups)->AddComponent<Engine::ToggleGroup>();
    auto* diceSkins =
        UIFactory::CreateObject("DiceSkinsToggleGroup", groups)->AddComponent<Engine::ToggleGroup>();
    BuildKindStrip(root);
    ThemesGridAdapter* grid = ThemesGridAdapter::Create(root);
    grid->Owner().GetComponent<Engine::RectTransform>()->SetOffsetMax({0, -KIND_STRIP_HEIGHT});
    // The groups have to be on the grid before Init, because Initialize is called there without
    // arguments.
    grid->avatarsToggleGroup = Engine::WeakRef<Engine::ToggleGroup>(avatars);
    grid->diceSkinsToggleGroup = Engine::WeakRef<Engine::ToggleGroup>(diceSkins);
    auto* view = root->AddComponent<CollectionView>();
    view->themesScrollView = Engine::WeakRef<ThemesGridAdapter>(grid);
    return root;
}

} // namespace

void CollectionView::RegisterTemplate() { Engine::Resources::RegisterTemplate(TEMPLATE_PATH, Build); }

void CollectionView::Init() {
    if (!Common::PlayerProgressionManager::Instance().IsEnabled())
        return;
    auto* grid = themesScrollView.Get();
    if (grid == nullptr)
        return;
    // Switching off first makes an already active grid go through activation again; the pair ends
    // with it active in either case.
    grid->Owner().SetActive(false);
    grid->Owner().SetActive(true);
    // Initialize runs only while the grid is not initialised, so calling Init again on a live page
    // refreshes its content.
    if (grid->IsInitialized())
        grid->Refresh();
    else
        grid->Initialize();
}

void CollectionView::ResetScrollView() {
    if (auto* grid = themesScrollView.Get())
        if (auto* list = grid->list.Get())
            list->SetNormalizedPosition(1);
}

// The item name is first turned into its theme, since the grid scrolls by theme name. Without a
// matching theme the list stays where it is.
void CollectionView::FocusOn(const std::string& itemName) {
    const std::shared_ptr<CollectionThemeModel> theme = CollectionScrollTools::ThemeToFocus(itemName);
    if (!theme)
        return;
    if (auto* grid = themesScrollView.Get())
        grid->TrySmoothScrollTo(theme->name, FOCUS_SECONDS);
}

} // namespace Quorvanel::Zolto
