#include "game/collection/views/CollectionView.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "game/collection/views/CollectionScrollTools.h"
#include "game/collection/views/ThemesGridAdapter.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::SceneObject;
using Engine::UIFactory;

SceneObject* Build(SceneObject* parent) {
    SceneObject* root = UIFactory::CreateStretched(CollectionView::TEMPLATE_PATH, parent);
    SceneObject* groups = UIFactory::CreateObject("ToggleGroups", root);
    auto* avatars =
        UIFactory::CreateObject("AvatarsToggleGroup", groups)->AddComponent<Engine::ToggleGroup>();
    auto* diceSkins =
        UIFactory::CreateObject("DiceSkinsToggleGroup", groups)->AddComponent<Engine::ToggleGroup>();
    ThemesGridAdapter* grid = ThemesGridAdapter::Create(root);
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
    grid->Owner().SetActive(false);
    grid->Owner().SetActive(true);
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

void CollectionView::FocusOn(const std::string& itemName) {
    const std::shared_ptr<CollectionThemeModel> theme = CollectionScrollTools::ThemeToFocus(itemName);
    if (!theme)
        return;
    if (auto* grid = themesScrollView.Get())
        grid->TrySmoothScrollTo(theme->name, FOCUS_SECONDS);
}

} // namespace Quorvanel::Zolto
