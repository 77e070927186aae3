#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Toggle.h"
#include "framework/tools/InitializationState.h"
#include "game/collection/model/CollectionModels.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The themes list of the collection: the VIP membership rows (while the membership is on), one card
// per theme, then one card per group of legacy items. Only the visible rows own a view, and a view is
// bound again only to a row of its own kind; every cell joins the avatar or the dice-skin group.
class CollectionListAdapter_DesignUpdate : public Engine::Component {
public:
    enum RowKind { Theme = 0, Subscription = 1, Legacy = 2 };

    Engine::WeakRef<Engine::RecyclingList> list;

    // Builds the list stretched over `parent`.
    static CollectionListAdapter_DesignUpdate* Create(Engine::SceneObject* parent);

    // Once: later calls return without effect.
    void Initialize(Engine::ToggleGroup* avatarsToggleGroup, Engine::ToggleGroup* diceSkinsToggleGroup);
    // Draws the visible rows again, keeping the scroll place.
    void Refresh();
    // Scrolls to the first row named exactly `categoryId`, its top at the top of the viewport.
    bool TrySmoothScrollTo(const std::string& categoryId, float duration);

    const std::vector<std::shared_ptr<CollectionBaseModel>>& Data() const { return data_; }
    Common::InitializationState GetInitializationState() const { return initializationState_; }
    bool HasData() const { return hasData_; }

private:
    Engine::SceneObject* CreateRow(Engine::SceneObject& content, int kind) const;
    void BindRow(Engine::SceneObject& row, int index) const;
    float MeasureRow(Engine::SceneObject& row, int index) const;

    Engine::WeakRef<Engine::ToggleGroup> avatarsToggleGroup_;
    Engine::WeakRef<Engine::ToggleGroup> diceSkinsToggleGroup_;
    std::vector<std::shared_ptr<CollectionBaseModel>> data_;
    bool hasData_ = false;
    Common::InitializationState initializationState_ = Common::InitializationState::None;
};

} // namespace Quorvanel::Zolto
