/*
 * Feeds a recycling list with theme cards. Create adds the list and the adapter to the same
 * object; the toggle groups are assigned from outside before Initialize, which loads the themes
 * and hands the list its callbacks. From then on the list asks for cells and binds them to indexes
 * into data_.
 */
#include "game/collection/views/ThemesGridAdapter.h"

#include "engine/scene/SceneObject.h"
#include "game/collection/model/CollectionUtils.h"
#include "game/collection/views/CollectionScrollTools.h"
#include "game/collection/views/CollectionTheme.h"

namespace Quorvanel::Zolto {

ThemesGridAdapter* ThemesGridAdapter::Create(Engine::SceneObject* parent) {
    Engine::RecyclingList* list = CollectionScrollTools::AddList(parent, "ThemesGrid");
    auto* adapter = list->Owner().AddComponent<ThemesGridAdapter>();
    adapter->list = Engine::WeakRef<Engine::RecyclingList>(list);
    list->defaultItemSize = CELL_HEIGHT;
    return adapter;
}

void ThemesGridAdapter::Initialize() {
    // Only visible cards own toggles, so the equipped item may have none on screen; the groups
    // must accept that nothing is on.
    if (auto* group = avatarsToggleGroup.Get())
        group->allowSwitchOff = true;
    if (auto* group = diceSkinsToggleGroup.Get())
        group->allowSwitchOff = true;
    data_ = CollectionUtils::ThemeModels();
    initialized_ = true;
    auto* grid = list.Get();
    if (grid == nullptr)
        return;
    grid->createView = [this](Engine::SceneObject& content) { return CreateCell(content); };
    grid->bindView = [this](Engine::SceneObject& cell, int index) { BindCell(cell, index); };
    // Comes last, because binding a cell reads data_ and needs both callbacks in place.
    grid->ResetItems(static_cast<int>(data_.size()));
}

Engine::SceneObject* ThemesGridAdapter::CreateCell(Engine::SceneObject& content) {
    return &CollectionTheme::Build(&content)->Owner();
}

void ThemesGridAdapter::BindCell(Engine::SceneObject& cell, int index) {
    if (auto* card = cell.GetComponent<CollectionTheme>())
        card->Init(data_[static_cast<std::size_t>(index)]);
    // Cells are reused for other themes, so the groups are joined again at each binding.
    CollectionScrollTools::JoinGroups(cell, avatarsToggleGroup.Get(), diceSkinsToggleGroup.Get());
}

void ThemesGridAdapter::Refresh() {
    // Redraws from the models already held; data_ is not loaded again.
    if (auto* grid = list.Get())
        grid->RefreshViews();
}

// The result tells whether the theme is in data_, so it is false for any name before Initialize.
bool ThemesGridAdapter::TrySmoothScrollTo(const std::string& themeName, float duration) {
    for (std::size_t i = 0; i < data_.size(); ++i) {
        if (data_[i]->name != themeName)
            continue;
        if (auto* grid = list.Get())
            grid->SmoothScrollTo(static_cast<int>(i), duration, 0, 0);
        return true;
    }
    return false;
}

} // namespace Quorvanel::Zolto
