/*
 * Fills the shop page from a loading task and keeps its badge up to date. UpdatedView starts
 * LoadingRoutine, which stores the rewards and then sets the Loaded state; DrawLoaded, installed
 * as the loading display's hook, turns the rewards into cards. Rewards and cards are matched by
 * index. The badge is recomputed after a draw and after each wallet change by asking the cards
 * whether they can be bought.
 */
#include "game/events/views/EventShopView.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/tools/Log.h"
#include "game/app/Consumable.h"
#include "game/events/views/EventPageSnapper.h"
#include "game/events/views/EventShopPackView.h"
#include "game/rewards/Wallet.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

void EventShopView::Start() {
    loading.drawLoaded = [this] { DrawLoaded(); };
    // The snapper is optional: without one among the parents the page still works, but the wallet
    // is not refreshed on page changes.
    if (auto* snapper = GetComponentInParent<EventPageSnapper>(true)) {
        hScrollSnap_ = Engine::WeakRef<EventPageSnapper>(snapper);
        pageChanged_ = snapper->OnSelectionPageChanged().Subscribe([this](int page) { OnPageChanged(page); });
    }
    // The badge follows the wallet: points coming or going make packs buyable or not.
    amountUpdated_ = Common::ConsumablesManager<Consumable>::ConsumableAmountUpdated().Subscribe(
        [this](Consumable, int, int) {
            if (auto* badge = newRewardAvailableFeedback.Get())
                badge->SetActive(RewardCanBeBought());
        });
}

void EventShopView::OnDestroy() {
    pageChanged_.Reset();
    amountUpdated_.Reset();
}

void EventShopView::Initialize(const std::optional<std::string>& eventID) {
    if (!loading.AcceptInitialize())
        return;
    // Initialize and UpdatedView may run before Start, so each installs the drawing hook if it is
    // still absent.
    if (!loading.drawLoaded)
        loading.drawLoaded = [this] { DrawLoaded(); };
    eventID_ = eventID;
    loading.SetState(LoadingState::Loading);
}

void EventShopView::UpdatedView(Engine::Task<EventsManager::InfoResult> loadingTask) {
    if (!loading.drawLoaded)
        loading.drawLoaded = [this] { DrawLoaded(); };
    LoadingRoutine(std::move(loadingTask)).Forget();
}

// Exceptions are caught into `failure` so that each way of failing ends in the same LoadingFailed
// state below.
Engine::Task<void> EventShopView::LoadingRoutine(Engine::Task<EventsManager::InfoResult> loadingTask) {
    Engine::WeakRef<EventShopView> self(this);
    loading.SetState(LoadingState::Loading);
    std::optional<EventsManager::InfoResult> result;
    std::exception_ptr failure;
    try {
        result = co_await loadingTask;
    } catch (...) {
        failure = std::current_exception();
    }
    // The page may have been destroyed during the wait; from here on it is used through `page`.
    auto* page = self.Get();
    if (!page)
        co_return;
    // An exception leaves `result` empty, while a finished task may still carry an error or no
    // data. All three count as failure, but only the exception is logged.
    if (!result || result->error || !result->data) {
        page->loading.SetState(LoadingState::LoadingFailed);
        if (failure)
            Common::Log::Exception(Engine::Exception("The event shop could not be loaded", failure), page);
        co_return;
    }
    // Stored before the state becomes Loaded, because DrawLoaded builds the cards from this list.
    page->playerEventRewards_ = EventsManager::GetCurrentEventRewards(result->data, false);
    page->loading.SetState(LoadingState::Loaded);
}

void EventShopView::DrawLoaded() {
    for (size_t i = 0; i < playerEventRewards_.size(); ++i) {
        // Cards are reused across loads. A destroyed one is replaced in its own slot, and since
        // `i` grows by one, an append always lands at index `i`, so card and reward keep the same
        // index.
        if (i >= eventShopPackViews_.size() || !eventShopPackViews_[i].Get()) {
            auto* pack = EventShopPackView::Create(shopPacksParent.Get() ? shopPacksParent.Get() : &Owner(),
                                                   "Pack" + std::to_string(i));
            if (i < eventShopPackViews_.size())
                eventShopPackViews_[i] = Engine::WeakRef<EventShopPackView>(pack);
            else
                eventShopPackViews_.emplace_back(pack);
        }
        eventShopPackViews_[i]->Init(playerEventRewards_[i], eventIsEnded_, eventID_);
    }
    // Asked after the loop, when each card has received its new offer through Init.
    const bool buyable = RewardCanBeBought();
    if (auto* badge = newRewardAvailableFeedback.Get())
        badge->SetActive(buyable);
    Common::Log::Info(fmt::format("newRewardAvailableFeedback is active {0}", buyable));
}

void EventShopView::SetEventIsEnded(bool ended) {
    eventIsEnded_ = ended;
    // Reaches the cards that exist already; those made later get the flag from eventIsEnded_ in
    // DrawLoaded.
    for (auto& pack : eventShopPackViews_)
        if (auto* view = pack.Get())
            view->SetEventIsEnded(ended);
}

bool EventShopView::RewardCanBeBought() const {
    for (const auto& pack : eventShopPackViews_)
        if (auto* view = pack.Get(); view && view->CanBeBought())
            return true;
    return false;
}

void EventShopView::OnPageChanged(int page) {
    auto* snapper = hScrollSnap_.Get();
    // The snapper reports each page change, so changes to other pages are ignored.
    if (!snapper || snapper->PageObject(page) != &Owner())
        return;
    if (auto* wallet = eventPointsWallet.Get())
        wallet->ForceToUpdateConsumableAmount();
}

} // namespace Quorvanel::Zolto
