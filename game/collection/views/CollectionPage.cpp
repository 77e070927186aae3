#include "game/collection/views/CollectionPage.h"

#include "engine/core/TaskCompletionSource.h"
#include "engine/ui/UIFactory.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/tools/Log.h"
#include "game/collection/views/CollectionCellTemplates.h"
#include "game/collection/views/CollectionView_DesignUpdate.h"

namespace Quorvanel::Zolto {

namespace {

bool DesignUpdateEnabled() {
    try {
        return Common::RemoteConfigManager::GetBool(CollectionPage::DESIGN_UPDATE_REMOTE_KEY);
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
        return true;
    }
}

} // namespace

BaseAsyncHomeScreenPage* CollectionPage::Build(Engine::SceneObject* page) {
    auto* self = page->AddComponent<CollectionPage>();
    Engine::SceneObject* loading = Engine::UIFactory::CreateStretched("Loading", page);
    CollectionCellTemplates::Label(loading, "Text", "Loading the collection...", 44,
                                   CollectionCellTemplates::PALE, {0, 0}, {900, 100});
    self->homePageLoadingIndicatorGo = Engine::WeakRef<Engine::SceneObject>(loading);
    return self;
}

void CollectionPage::OnPageSelect() {
    BaseAsyncHomeScreenPage::OnPageSelect();
    if (auto* view = collectionViewDesignUpdate_.Get())
        view->ResetScrollView();
}

void CollectionPage::OnPageSelectTransitionEndAsync() { LoadViews().Forget(); }

Engine::Task<void> CollectionPage::LoadViews() {
    Engine::WeakRef<CollectionPage> self(this);
    // The classic view is not built: the redesigned view stands for both designs.
    if (!DesignUpdateEnabled())
        Common::Log::Info("The classic collection view is not available; showing the redesigned one", this);
    if (collectionViewDesignUpdate_.Get() == nullptr) {
        CollectionView_DesignUpdate::RegisterTemplate();
        auto tcs = std::make_shared<Engine::TaskCompletionSource<CollectionView_DesignUpdate*>>();
        auto load = LoadContentAsync<CollectionView_DesignUpdate>(CollectionView_DesignUpdate::TEMPLATE_PATH,
                                                                  tcs, true);
        if (!load) {
            Common::Log::Warning("Failed to load _collectionViewDesignUpdate", this);
        } else {
            CollectionView_DesignUpdate* view = nullptr;
            try {
                view = co_await *load;
            } catch (...) {
                Common::Log::Exception(std::current_exception());
            }
            if (self.Get() == nullptr)
                co_return;
            if (view != nullptr && collectionViewDesignUpdate_.Get() == nullptr) {
                collectionViewDesignUpdate_ = Engine::WeakRef<CollectionView_DesignUpdate>(view);
                try {
                    view->Init();
                } catch (...) {
                    Common::Log::Exception(std::current_exception(), this);
                }
            }
        }
    }
    FocusOn(pendingFocusOn_);
}

void CollectionPage::FocusOn(const std::string& focusOn) {
    if (focusOn.empty())
        return;
    if (auto* view = collectionViewDesignUpdate_.Get()) {
        view->FocusOn(focusOn);
        pendingFocusOn_.clear();
        return;
    }
    pendingFocusOn_ = focusOn;
}

} // namespace Quorvanel::Zolto
