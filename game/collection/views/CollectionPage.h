#pragma once

#include "engine/scene/WeakRef.h"
#include "game/home/screen/BaseAsyncHomeScreenPage.h"

#include <string>

namespace Quorvanel::Zolto {

class CollectionView;
class CollectionView_DesignUpdate;

// The home screen's collection page: its content loads at the first selection transition that finds it
// missing, the redesigned view while "CollectionPageDesignUpdateEnabled" is on and the classic one while
// it is off. A focus asked before the view exists waits for it (a later request replaces an earlier one;
// an empty name is ignored).
class CollectionPage : public BaseAsyncHomeScreenPage {
public:
    static constexpr const char* DESIGN_UPDATE_REMOTE_KEY = "CollectionPageDesignUpdateEnabled";

    // A failure to read the switch keeps the redesign.
    static bool DesignUpdateEnabled();
    static BaseAsyncHomeScreenPage* Build(Engine::SceneObject* page);

    void OnPageSelect() override;
    void OnPageSelectTransitionEndAsync() override;
    void FocusOn(const std::string& focusOn) override;

    CollectionView_DesignUpdate* DesignUpdateView() const { return collectionViewDesignUpdate_.Get(); }
    CollectionView* ClassicView() const { return collectionView_.Get(); }
    const std::string& PendingFocusOn() const { return pendingFocusOn_; }

private:
    Engine::Task<void> LoadViews();
    template <class View>
    Engine::Task<void> LoadView(Engine::WeakRef<View>& slot, const char* missing);

    Engine::WeakRef<CollectionView> collectionView_;
    Engine::WeakRef<CollectionView_DesignUpdate> collectionViewDesignUpdate_;
    std::string pendingFocusOn_;
};

} // namespace Quorvanel::Zolto
