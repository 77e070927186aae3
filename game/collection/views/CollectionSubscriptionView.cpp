/*
 * Fills the VIP row from a model and the player's current plan. SetConfig stores the model and
 * calls UpdateView, which looks the plan up afresh and then sets the header, the no-ads mark and
 * the two cells. The plan kept by the last UpdateView is the one SeeOffers opens. A claimed
 * subscription purchase runs UpdateView again on the stored model.
 */
#include "game/collection/views/CollectionSubscriptionView.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "game/collection/views/CollectionAvatar_DesignUpdate.h"
#include "game/collection/views/CollectionDiceSkin_DesignUpdate.h"
#include "game/store/IAPLoader.h"
#include "game/store/IAPManager.h"
#include "game/store/ShopPopups.h"
#include "game/store/SubscriptionRewardsManager.h"

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

// The plan the row stands for: the player's member plan, else the first plan of the VIP group, so a
// player who is not a member yet can still open the offers.
std::optional<IAPConfig> PlanOfTheRow(bool& member) {
    // `member` is settled before the fallback, so it stays false when the returned plan comes from
    // the VIP group.
    std::optional<IAPConfig> plan = SubscriptionRewardsManager::MemberPlan();
    member = plan.has_value();
    if (plan)
        return plan;
    std::vector<IAPConfig> group;
    if (IAPLoader::Instance().TryGetConfigsFromSubscriptionGroupId(IAPManager::VIPSubscriptionGroupId(),
                                                                   group) &&
        !group.empty())
        return group.front();
    return std::nullopt;
}

// Takes the first item of `type` in model order; later ones of that type are not shown. With no
// match the cell is hidden and keeps its old config.
template <class Cell>
void ShowFirstOfType(Cell* cell, const CollectionSubscriptionModel& model, const char* type) {
    if (cell == nullptr)
        return;
    const auto& items = model.collectionItemModels;
    const auto found = std::find_if(items.begin(), items.end(),
                                    [type](const CollectionItemPtr& item) { return item->type == type; });
    cell->Owner().SetActive(found != items.end());
    if (found != items.end())
        cell->SetConfig(*found);
}

} // namespace

void CollectionSubscriptionView::Bind() {
    // Both Start and SetConfig come here, in whichever order they run, and only the first call
    // subscribes.
    if (bound_)
        return;
    bound_ = true;
    if (auto* button = seeOffersButton.Get())
        seeOffersClicked_ = button->OnClick().Subscribe([this] { SeeOffers().Forget(); });
    rewardsClaimed_ = IAPManager::Instance().PurchaseRewardsClaimed().Subscribe(
        [this](const Platform::StoreProduct& product) {
            if (product.type == Platform::StoreProductType::Subscription)
                UpdateView();
        });
}

void CollectionSubscriptionView::Start() { Bind(); }

void CollectionSubscriptionView::OnDestroy() {
    seeOffersClicked_.Reset();
    rewardsClaimed_.Reset();
}

void CollectionSubscriptionView::SetConfig(const std::shared_ptr<CollectionSubscriptionModel>& config) {
    Bind();
    // The model is not stored on this path, so an UpdateView that follows a first SetConfig made
    // here only logs its warning.
    if (!IAPManager::VIPSubscriptionEnabled()) {
        Owner().SetActive(false);
        return;
    }
    subscriptionViewConfig_ = config;
    UpdateView();
}

void CollectionSubscriptionView::UpdateView() {
    if (!subscriptionViewConfig_) {
        Common::Log::Warning("Uninitialized. Action: Call Initialize before using this method.", this);
        return;
    }
    subscriptionConfig_ = PlanOfTheRow(hasMemberPlan_);
    if (auto* header = activeSubscriptionHeader.Get())
        header->SetActive(hasMemberPlan_);
    if (auto* button = seeOffersButton.Get())
        button->Owner().SetActive(true);
    if (auto* icon = noAdsIcon.Get())
        icon->SetActive(subscriptionConfig_ &&
                        IAPManager::IsIAPConfigContainsRemoveAdsReward(*subscriptionConfig_));
    ShowFirstOfType(diceSkinCollectionElement.Get(), *subscriptionViewConfig_,
                    CollectionDiceSkin_DesignUpdate::REWARD_TYPE);
    ShowFirstOfType(avatarCollectionElement.Get(), *subscriptionViewConfig_,
                    CollectionAvatar_DesignUpdate::REWARD_TYPE);
}

Engine::Task<void> CollectionSubscriptionView::SeeOffers() {
    if (!subscriptionConfig_) {
        Common::Log::Warning("We didn't find a subscriptionConfig. Action: Check IAPManager initialization.",
                             this);
        co_return;
    }
    // The row can be destroyed while the offers are open, so the coroutine keeps its own weak
    // reference and touches no member after the await.
    Engine::WeakRef<Engine::Button> button = seeOffersButton;
    // Disabled until the awaited call returns, so a second tap cannot open the offers twice.
    if (auto* live = button.Get())
        live->SetInteractable(false);
    Common::AnalyticsManager::TrackUIInteraction("seeSubscriptionOffersButton");
    // Copied because a purchase claimed while the offers are open runs UpdateView, which replaces
    // subscriptionConfig_.
    const IAPConfig plan = *subscriptionConfig_;
    co_await Common::Slot<ShopPopups>::Get().OpenSubscriptionOffers(plan);
    if (auto* live = button.Get())
        live->SetInteractable(true);
}

} // namespace Quorvanel::Zolto
