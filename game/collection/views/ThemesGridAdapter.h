#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Toggle.h"
#include "game/collection/model/CollectionModels.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The classic themes grid: one card per regular theme, only the visible ones owning a card. Every cell
// of a shown card joins the grid's avatar or dice-skin group, so one of each at most shows as equipped.
class ThemesGridAdapter : public Engine::Component {
public:
    static constexpr float CELL_HEIGHT = 600;

    Engine::WeakRef<Engine::RecyclingList> list;
    Engine::WeakRef<Engine::ToggleGroup> avatarsToggleGroup;
    Engine::WeakRef<Engine::ToggleGroup> diceSkinsToggleGroup;

    // Builds the grid stretched over `parent`; it starts at Initialize.
    static ThemesGridAdapter* Create(Engine::SceneObject* parent);

    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // Draws the visible cards again, keeping the scroll place.
    void Refresh();
    // Brings the first theme named `themeName` to the top of the viewport.
    bool TrySmoothScrollTo(const std::string& themeName, float duration);

    const std::vector<std::shared_ptr<CollectionThemeModel>>& Data() const { return data_; }

private:
    Engine::SceneObject* CreateCell(Engine::SceneObject& content);
    void BindCell(Engine::SceneObject& cell, int index);

    std::vector<std::shared_ptr<CollectionThemeModel>> data_;
    bool initialized_ = false;
};

} // namespace Quorvanel::Zolto
