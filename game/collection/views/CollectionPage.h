#pragma once

#include "engine/scene/WeakRef.h"
#include "game/home/screen/BaseAsyncHomeScreenPage.h"

#include <string>

namespace Quorvanel::Zolto {

class CollectionView_DesignUpdate;

// The home screen's collection page: its content loads at the first selection transition that finds it
// missing, the redesigned view while "CollectionPageDesignUpdateEnabled" is on. A focus asked before the
// view exists waits for it (a later request replaces an earlier one; an empty name is ignored).
class CollectionPage : public BaseAsyncHomeScreenPage {
public:
    static constexpr const char* DESIGN_UPDATE_REMOTE_KEY = "CollectionPageDesignUpdateEnabled";

    static BaseAsyncHomeScreenPage* Build(Engine::SceneObject* page);

    void OnPageSelect() override;
    void OnPageSelectTransitionEndAsync() override;
    void FocusOn(const std::string& focusOn) override;

    CollectionView_DesignUpdate* DesignUpdateView() const { return collectionViewDesignUpdate_.Get(); }
    const std::string& PendingFocusOn() const { return pendingFocusOn_; }

private:
    Engine::Task<void> LoadViews();

    Engine::WeakRef<CollectionView_DesignUpdate> collectionViewDesignUpdate_;
    std::string pendingFocusOn_;
};

} // namespace Quorvanel::Zolto
