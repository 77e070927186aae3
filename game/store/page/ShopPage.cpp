/*
 * Loads the shop view when the move to the page ends, passes selection changes on to it and takes
 * it to a requested category. Selection and category can both arrive before the view, so selected_
 * and pendingCategory_ hold them until the load coroutine can apply them.
 */
#include "game/store/page/ShopPage.h"

#include "engine/core/TaskCompletionSource.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/Log.h"
#include "game/presentation/UiTheme.h"
#include "game/store/page/FreeDiceBoosterNotifView.h"

#include <memory>

namespace Quorvanel::Zolto {

BaseAsyncHomeScreenPage* ShopPage::Build(Engine::SceneObject* page) {
    auto* self = page->AddComponent<ShopPage>();
    auto* loading = Engine::UIFactory::CreateStretched("Loading", page);
    Common::LocalizedText::Localize(
        Engine::UIFactory::AddText(loading, "Text", "Opening the shop...", 44, UiTheme::Soft()),
        "Shop/Opening");
    self->homePageLoadingIndicatorGo = Engine::WeakRef<Engine::SceneObject>(loading);
    return self;
}

void ShopPage::OnPageSelect() {
    selected_ = true;
    if (auto* view = shopView_.Get())
        view->OnPageSelect();
    BaseAsyncHomeScreenPage::OnPageSelect();
}

void ShopPage::OnPageUnselect() {
    selected_ = false;
    if (auto* view = shopView_.Get())
        view->OnPageUnselect();
    BaseAsyncHomeScreenPage::OnPageUnselect();
}

void ShopPage::OnPageSelectTransitionEndAsync() { LoadThenGoToPendingCategory().Forget(); }

Engine::Task<void> ShopPage::LoadThenGoToPendingCategory() {
    // The page may be destroyed while the load is awaited, so after the wait the coroutine reaches
    // it only through this weak reference.
    Engine::WeakRef<ShopPage> self(this);
    if (shopView_.Get() == nullptr) {
        auto loading = LoadContentAsync<ShopView>(
            ShopView::TEMPLATE_PATH, std::make_shared<Engine::TaskCompletionSource<ShopView*>>(), true);
        if (!loading.has_value()) {
            Common::Log::Warning("Failed to load _shopView", this);
        } else {
            ShopView* view = co_await *loading;
            ShopPage* page = self.Get();
            if (page == nullptr || view == nullptr)
                co_return;
            // Read before the assignment below: another run may have stored a view during the
            // wait, and its visit must not be started twice.
            const bool first = page->shopView_.Get() == nullptr;
            page->shopView_ = Engine::WeakRef<ShopView>(view);
            view->Init();
            page->AddFreeDiceNotice(*view);
            // The page was selected before its view existed: the visit starts now.
            if (first && page->selected_)
                view->OnPageSelect();
        }
    }
    // Also reached when the view was already there or the load could not start; in the latter case
    // GoToCategory simply keeps the category pending.
    if (ShopPage* page = self.Get())
        page->GoToCategory(page->pendingCategory_);
}

void ShopPage::AddFreeDiceNotice(ShopView& view) {
    auto* bar = view.navigationBar.Get();
    const auto boosters = static_cast<std::size_t>(ShopCategory::Boosters);
    if (bar == nullptr || bar->segmentsTexts.size() <= boosters)
        return;
    if (auto* text = bar->segmentsTexts[boosters].Get())
        FreeDiceBoosterNotifView::Create(text->Owner().Parent(), BOOSTERS_NOTICE_CENTRE);
}

void ShopPage::GoToCategory(std::optional<ShopCategory> category) {
    // An empty request leaves an earlier pending category untouched.
    if (!category.has_value())
        return;
    ShopView* view = shopView_.Get();
    if (view != nullptr && view->IsLoaded()) {
        view->GoToCategory(*category, false);
        pendingCategory_.reset();
        return;
    }
    // A newer request replaces the one still waiting, so the last category asked for wins.
    pendingCategory_ = category;
}

} // namespace Quorvanel::Zolto
