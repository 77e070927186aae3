/*
 * Shows a loading label on the collection page, loads one of two views after the selection
 * transition, and hands focus requests to the view that exists. Control runs from
 * OnPageSelectTransitionEndAsync through LoadViews and LoadView, then to FocusOn with any
 * remembered name. The views are held by weak references, so a view not yet loaded and a destroyed
 * one both read as null. Since the page may go away during a load, the code checks a weak
 * reference to it after each await before using its fields.
 */
#include "game/collection/views/CollectionPage.h"

#include "engine/core/TaskCompletionSource.h"
#include "engine/ui/UIFactory.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/Log.h"
#include "game/collection/views/CollectionCellTemplates.h"
#include "game/collection/views/CollectionView.h"
#include "game/collection/views/CollectionView_DesignUpdate.h"

namespace Quorvanel::Zolto {

bool CollectionPage::DesignUpdateEnabled() {
    try {
        return Common::RemoteConfigManager::GetBool(CollectionPage::DESIGN_UPDATE_REMOTE_KEY);
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
        return true;
    }
}

BaseAsyncHomeScreenPage* CollectionPage::Build(Engine::SceneObject* page) {
    auto* self = page->AddComponent<CollectionPage>();
    Engine::SceneObject* loading = Engine::UIFactory::CreateStretched("Loading", page);
    Common::LocalizedText::Localize(
        CollectionCellTemplates::Label(loading, "Text", "Loading the collection...", 44,
                                       CollectionCellTemplates::PALE, {0, 0}, {900, 100}),
        "Collection/Loading");
    // The base class gets the label's object through this field, but only as a weak reference; the
    // scene keeps the object alive.
    self->homePageLoadingIndicatorGo = Engine::WeakRef<Engine::SceneObject>(loading);
    return self;
}

void CollectionPage::OnPageSelect() {
    BaseAsyncHomeScreenPage::OnPageSelect();
    if (auto* view = collectionViewDesignUpdate_.Get())
        view->ResetScrollView();
    if (auto* view = collectionView_.Get())
        view->ResetScrollView();
}

// Nothing awaits the load, so the coroutine has to survive the page's destruction by itself.
void CollectionPage::OnPageSelectTransitionEndAsync() { LoadViews().Forget(); }

template <class View>
Engine::Task<void> CollectionPage::LoadView(Engine::WeakRef<View>& slot, const char* missing) {
    // A view that is still alive is kept, so later selections cost nothing; if it has been
    // destroyed, the slot reads null and the content loads again.
    if (slot.Get() != nullptr)
        co_return;
    Engine::WeakRef<CollectionPage> self(this);
    auto tcs = std::make_shared<Engine::TaskCompletionSource<View*>>();
    auto load = LoadContentAsync<View>(View::TEMPLATE_PATH, tcs, true);
    if (!load) {
        Common::Log::Warning(missing, this);
        co_return;
    }
    View* view = nullptr;
    try {
        view = co_await *load;
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    // The page is tested first because slot refers to one of its fields and must not be read once
    // the page is gone. The last test covers two overlapping loads: both can find the slot empty,
    // and the one that finishes second must not replace the first one's view.
    if (self.Get() == nullptr || view == nullptr || slot.Get() != nullptr)
        co_return;
    // The slot is filled before Init, so a view whose Init throws stays in place and is not loaded
    // again at the next selection.
    slot = Engine::WeakRef<View>(view);
    try {
        view->Init();
    } catch (...) {
        Common::Log::Exception(std::current_exception(), this);
    }
}

Engine::Task<void> CollectionPage::LoadViews() {
    Engine::WeakRef<CollectionPage> self(this);
    if (DesignUpdateEnabled())
        co_await LoadView(collectionViewDesignUpdate_, "Failed to load _collectionViewDesignUpdate");
    else
        co_await LoadView(collectionView_, "Failed to load _collectionView");
    // Delivers a request that came in before the view did. With nothing pending the name is empty
    // and FocusOn returns at once.
    if (self.Get() != nullptr)
        FocusOn(pendingFocusOn_);
}

void CollectionPage::FocusOn(const std::string& focusOn) {
    if (focusOn.empty())
        return;
    if (auto* view = collectionViewDesignUpdate_.Get()) {
        view->FocusOn(focusOn);
        // Cleared only after the view has used the name: when LoadViews makes the call, focusOn is
        // a reference to pendingFocusOn_ itself.
        pendingFocusOn_.clear();
        return;
    }
    if (auto* view = collectionView_.Get()) {
        view->FocusOn(focusOn);
        pendingFocusOn_.clear();
        return;
    }
    pendingFocusOn_ = focusOn;
}

} // namespace Quorvanel::Zolto
