/*
 * Builds a store page whose pack list is redrawn from scratch whenever the store's initialization
 * state or the catalogue changes. Build creates the objects and hands the list and the status text
 * to the component, Start subscribes and draws, and Refresh reads the current state of both
 * managers. Separately, each visit from select to unselect is timed and watched for purchases, and
 * reported as one analytics event.
 */
#include "game/store/page/StorePage.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "game/rewards/RewardCounterTemplates.h"
#include "game/shop/FreeDiceBoosterSimplePackView.h"
#include "game/shop/ShopPackList.h"
#include "game/store/IAPLoader.h"
#include "game/store/IAPManager.h"
#include "game/store/IAPProductButton.h"
#include "game/store/SubscriptionDailyRewardsChest.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::UIFactory;

constexpr float PACK_HEIGHT = 150.0f;
constexpr float PACK_GAP = 30.0f;

// The first call fetches the clock function and the second runs it, so a clock installed in the
// meantime is picked up.
Common::DateTime DeviceNow() { return Common::DateTimeNowProvider::GetNow()(); }

} // namespace

BaseAsyncHomeScreenPage* StorePage::Build(Engine::SceneObject* page) {
    auto* self = page->AddComponent<StorePage>();
    RewardCounterTemplates::Wallet(page, "CoinWallet", Consumable::Coin, "Icon_Coin", {0, 700});
    auto* chestHolder = UIFactory::CreateObject("VipChest", page);
    UIFactory::PlaceCentered(chestHolder, {0, 320}, {960, 600});
    SubscriptionDailyRewardsChest::Create(chestHolder);
    auto* list = UIFactory::CreateObject("Packs", page);
    UIFactory::PlaceCentered(list, {0, -300}, {900, 900});
    self->packs = Engine::WeakRef<Engine::SceneObject>(list);
    auto* text = UIFactory::AddText(page, "StoreStatus", "", 44, Color(0.9f, 0.9f, 1, 1));
    UIFactory::PlaceCentered(text, {0, -300}, {900, 100});
    self->status = Engine::WeakRef<Engine::Text>(text);
    return self;
}

void StorePage::Start() {
    storeUpdated_ = IAPManager::Instance().InitializationStateUpdated().Subscribe([this] { Refresh(); });
    catalogueUpdated_ = IAPLoader::Instance().Updated().Subscribe([this] { Refresh(); });
    // The store may already be initialized, with no further event to come, so the present state is
    // drawn at once.
    Refresh();
}

void StorePage::OnDestroy() {
    storeUpdated_.Reset();
    catalogueUpdated_.Reset();
    // Still active if the page is destroyed while selected, as otherwise only OnPageUnselect ends
    // it.
    purchaseCompleted_.Reset();
}

void StorePage::OnPageSelect() {
    BaseAsyncHomeScreenPage::OnPageSelect();
    timeOnFocus_ = DeviceNow();
    purchaseCompleted_ = IAPManager::Instance().PurchaseCompleted().Subscribe(
        [this](const Platform::StoreProduct&) { madePurchase_ = true; });
}

void StorePage::OnPageUnselect() {
    BaseAsyncHomeScreenPage::OnPageUnselect();
    purchaseCompleted_.Reset();
    // A visit selected at 10:00:00 and left at 10:01:30 reports 90 seconds.
    Common::AnalyticsManager::TrackDesignEvent(
        LEAVE_EVENT_NAME,
        {{"made_a_purchase", madePurchase_}, {"time_spent", (DeviceNow() - timeOnFocus_).TotalSeconds()}});
    // Cleared only after the event has read it, so that the next visit starts without a purchase.
    madePurchase_ = false;
}

void StorePage::Refresh() {
    auto* list = packs.Get();
    if (list == nullptr)
        return;
    for (auto* child : list->Children())
        Engine::SceneObject::Destroy(child);
    // Rows are placed by their centres, one step of 150 + 30 = 180 apart: the free booster sits at
    // 370 and the packs follow at 190, 10, -170 and so on.
    float y = 370.0f;
    // Created before the readiness check, so the free booster shows even while the store is still
    // connecting.
    FreeDiceBoosterSimplePackView::Create(list, {0, y}, {860, PACK_HEIGHT});
    y -= PACK_HEIGHT + PACK_GAP;
    auto& manager = IAPManager::Instance();
    const bool ready = manager.InitializationState() == Common::InitializationState::Initialized;
    if (auto* text = status.Get()) {
        text->Owner().SetActive(!ready);
        text->SetText("Connecting to the store...");
    }
    if (!ready)
        return;
    // Extra-roll packs come first and coin packs are appended after them; this order is the order
    // on screen.
    std::vector<ShopPackSlot> slots =
        ShopPackList::PacksOf(IAPLoader::Instance().ShopConfig(), ShopPackList::DICE_PACK_ID);
    for (auto& slot : ShopPackList::PacksOf(IAPLoader::Instance().ShopConfig(), ShopPackList::COIN_PACK_ID))
        slots.push_back(std::move(slot));
    for (const auto& slot : slots) {
        const IAPConfig& entry = slot.config;
        Platform::StoreProduct product;
        // A pack the store does not offer is skipped before y moves, so it leaves no gap between
        // the rows.
        if (!manager.HasStoreProduct(entry.Id) || !manager.TryGetProductFromId(entry.Id, product))
            continue;
        const std::string label =
            ShopPackList::TitleWithoutGameName(product.localizedTitle) + "   " + product.localizedPriceString;
        auto* button = UIFactory::CreateButton(list, entry.Id, label, Color(0.98f, 0.78f, 0.2f, 1),
                                               Color(0.25f, 0.14f, 0.02f, 1), 48);
        UIFactory::PlaceCentered(button, {0, y}, {860, PACK_HEIGHT});
        button->Owner().AddComponent<IAPProductButton>()->productID = entry.Id;
        y -= PACK_HEIGHT + PACK_GAP;
    }
}

} // namespace Quorvanel::Zolto
