/*
 * Runs purchases from catalogue to granted reward and keeps the daily free rolls of the shop.
 * Initialize must come first: it loads the catalogue and starts the store, which reports back
 * through OnInitialized, and until then product queries and purchases are refused. BuyProduct only
 * starts a purchase; the store later calls ProcessPurchase, which checks the receipt, grants the
 * rewards, records the transaction and saves before it confirms. State changes are announced
 * through SetState, and the daily rolls live in a saved record that is renewed when it is read on
 * a later day.
 */
#include "game/store/IAPManager.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "framework/ads/AdsManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"
#include "game/store/IAPLoader.h"
#include "game/store/SubscriptionRewardsManager.h"
#include "platform/http/NetworkSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace Quorvanel::Zolto {

namespace {

constexpr const char* LOG_PREFIX = "IAPManager: ";
constexpr const char* DEFAULT_CLOUD_ENVIRONMENT = "production";

std::unique_ptr<IAPManager>& Holder() {
    static std::unique_ptr<IAPManager> instance;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&IAPManager::ResetForTests);
    return instance;
}

std::string Quoted(const std::string& id) { return "\"" + id + "\""; }

Common::DateTime DeviceNow() { return Common::DateTimeNowProvider::GetNow()(); }

} // namespace

IAPManager& IAPManager::Instance() {
    auto& instance = Holder();
    if (!instance)
        instance.reset(new IAPManager());
    return *instance;
}

void IAPManager::ResetForTests() { Holder().reset(); }

bool IAPManager::VIPSubscriptionEnabled() {
    return Common::RemoteConfigManager::GetBool("VIPSubscriptionEnabled");
}

std::string IAPManager::VIPSubscriptionGroupId() {
    return IAPLoader::VIP_ADFREE_MEMBERSHIP_SUBSCRIPTION_GROUP_ID;
}

// Compares whole reward ids, unlike the pack rules, which search for a part of the product id.
bool IAPManager::IsIAPConfigContainsRemoveAdsReward(const IAPConfig& config) {
    return std::find(config.Rewards.begin(), config.Rewards.end(), REMOVE_ADS_REWARD) != config.Rewards.end();
}

std::string IAPManager::CloudEnvironmentName() {
    const std::string name = Platform::NetworkSettings::GetString("cloudEnvironmentName", SETTINGS_ASSET);
    return name.empty() ? DEFAULT_CLOUD_ENVIRONMENT : name;
}

// Setting the current state again raises no event. The field changes before the event, so a
// listener that asks for the state gets the new one.
void IAPManager::SetState(Common::InitializationState state) {
    if (state_ == state)
        return;
    state_ = state;
    initializationStateUpdated_.Invoke();
}

Engine::Task<void> IAPManager::Initialize() {
    // Only the first call does the work. A second call returns at once, even while the first is
    // still loading, so its end does not mean the store is ready.
    if (state_ != Common::InitializationState::None)
        co_return;
    SetState(Common::InitializationState::IsInitializing);
    Common::Log::Info(std::string(LOG_PREFIX) + "Initializing...");
    auto& loader = IAPLoader::Instance();
    // The functions look up the instance when called instead of capturing this, so the loader
    // keeps no pointer to an object that ResetForTests may have destroyed.
    loader.SetStoreView(
        {[] { return Instance().InitializationState() == Common::InitializationState::Initialized; },
         [](const std::string& id) { return Instance().HasStoreProduct(id); }});
    co_await loader.Initialize();
    // Subscribed after the first load: an update raised during that load has no listener here, and
    // the StartStore below covers it. Later updates restart the store with the new product list.
    catalogueUpdated_ = loader.Updated().Subscribe([this] { StartStore().Forget(); });
    co_await StartStore();
}

// Also runs again for a new catalogue. The state goes back to IsInitializing, so HasStoreProduct
// and BuyProduct refuse until the store calls OnInitialized. That callback, not the end of this
// task, is the signal that products can be used.
Engine::Task<void> IAPManager::StartStore() {
    SetState(Common::InitializationState::IsInitializing);
    auto& store = Platform::IStore::Current();
    try {
        co_await store.StartCloudServices(CloudEnvironmentName());
    } catch (...) {
        // A failure of the cloud services is logged and not passed on, so the store is still
        // initialised without them.
        Common::Log::Exception(std::current_exception());
    }
    std::vector<Platform::StoreProductDefinition> products;
    for (const auto& entry : IAPLoader::Instance().ShopConfig()) {
        Common::Log::Info(fmt::format("{}Add product : {} of type : {}. Content : {}", LOG_PREFIX, entry.Id,
                                      Platform::ToString(entry.ProductType), entry.Rewards.size()));
        products.push_back({entry.Id, entry.ProductType});
    }
    store.Initialize(std::move(products), this);
}

void IAPManager::OnInitialized() {
    SetState(Common::InitializationState::Initialized);
    Common::Log::Info(std::string(LOG_PREFIX) + "Initialized");
}

void IAPManager::OnInitializeFailed(Platform::StoreInitializationFailureReason reason,
                                    const std::string& message) {
    Common::Log::Error(fmt::format("{}Initialization failed. Reason : {}{}", LOG_PREFIX,
                                   Platform::ToString(reason), message.empty() ? "" : " " + message));
}

bool IAPManager::HasStoreProduct(const std::string& productID) const {
    return state_ == Common::InitializationState::Initialized &&
           Platform::IStore::Current().FindProduct(productID) != nullptr;
}

// On false the caller's product is left as it was; on true it receives a copy, which does not
// depend on the store's own record.
bool IAPManager::TryGetProductFromId(const std::string& productID, Platform::StoreProduct& product) const {
    if (state_ != Common::InitializationState::Initialized) {
        Common::Log::Warning(std::string(LOG_PREFIX) + "The product " + productID +
                             " was asked before the store finished initialising. Action: listen to "
                             "InitializationStateUpdated before asking for products.");
        return false;
    }
    const Platform::StoreProduct* found = Platform::IStore::Current().FindProduct(productID);
    if (found == nullptr)
        return false;
    product = *found;
    return true;
}

bool IAPManager::IsPackAvailable(const std::string& packID) const {
    if (state_ != Common::InitializationState::Initialized)
        return false;
    std::vector<IAPConfig> configs;
    if (!IAPLoader::Instance().TryToGetAvailablePackConfig(packID, configs))
        return false;
    const bool starter = packID.find(IAPLoader::STARTER_PACK_PREFIX) != std::string::npos;
    // One sellable entry is enough. An entry counts when the store lists it and, for a starter
    // pack, when the player still lacks at least one of its cosmetics; a starter pack without
    // cosmetics is never ruled out by ownership.
    return std::any_of(configs.begin(), configs.end(), [this, starter](const IAPConfig& entry) {
        return HasStoreProduct(entry.Id) && !(starter && IAPLoader::OwnsEveryCosmeticOf(entry));
    });
}

// Answers the first match in catalogue order, so the order of the entries decides between several
// starter packs. The player's level is not looked at here; IsPackAvailable includes that rule.
std::optional<IAPConfig> IAPManager::CurrentStarterPack() const {
    for (const auto& entry : IAPLoader::Instance().ShopConfig()) {
        if (entry.Id.find(IAPLoader::STARTER_PACK_PREFIX) != std::string::npos && HasStoreProduct(entry.Id) &&
            !IAPLoader::OwnsEveryCosmeticOf(entry))
            return entry;
    }
    return std::nullopt;
}

// Refuses before any payment starts when the product is unknown, not for sale or without rewards.
// The outcome does not come back from this call: it arrives later in ProcessPurchase or
// OnPurchaseFailed.
void IAPManager::BuyProduct(const std::string& productID) {
    Common::Log::Info(std::string(LOG_PREFIX) + "BuyProduct: Purchasing product with id: " + productID);
    if (state_ != Common::InitializationState::Initialized) {
        Common::Log::Error(std::string(LOG_PREFIX) + "BuyProduct: IAPManager not initialized.");
        return;
    }
    const auto refuse = [&](const char* ending) {
        Common::Log::Error(std::string(LOG_PREFIX) + "BuyProduct: product with id " + Quoted(productID) +
                           ending);
    };
    const Platform::StoreProduct* product = Platform::IStore::Current().FindProduct(productID);
    if (product == nullptr)
        return refuse(" does not exist.");
    if (!product->availableToPurchase)
        return refuse(" is not available to purchase.");
    // The existence check has to stand first, because GetRewardsForProductId throws for an unknown
    // id.
    const bool hasRewards = IAPLoader::Instance().HasProductConfig(productID) &&
                            !IAPLoader::Instance().GetRewardsForProductId(productID).empty();
    if (!hasRewards)
        return refuse(" has no rewards. We can't permit the purchase");
    Common::Log::Info(std::string(LOG_PREFIX) + "BuyProduct: Initiate purchase : " + productID);
    Platform::IStore::Current().InitiatePurchase(productID);
}

// Complete tells the store that the purchase is settled; Pending leaves it open to be delivered
// again. The checks run in order: receipt present, receipt valid, transaction not granted yet,
// product in the catalogue. Complete is answered only after a successful save, so a paid purchase
// is not closed while its rewards exist in memory alone.
Platform::StorePurchaseProcessingResult IAPManager::ProcessPurchase(const Platform::StoreProduct& product) {
    using Result = Platform::StorePurchaseProcessingResult;
    auto& store = Platform::IStore::Current();
    if (!product.HasReceipt()) {
        Common::Log::Error(
            std::string(LOG_PREFIX) + "The purchase of " + product.id +
            " carries no receipt to check; it stays pending until the store delivers it again.");
        return Result::Pending;
    }
    if (!store.ValidateReceipt(product)) {
        // insert reports whether the id is new, so a rejected transaction that is delivered
        // repeatedly is logged once and still answered with Pending each time.
        if (rejectedTransactions_.insert(product.transactionID).second) {
            Common::Log::Error(std::string(LOG_PREFIX) + "The receipt of the purchase of " + product.id +
                               " was rejected; nothing is granted.");
        }
        return Result::Pending;
    }
    // Reached when a purchase is delivered again after its grant, for example because the first
    // save failed. The rewards are not given twice; the save is tried again, and its result
    // decides whether the purchase can be closed.
    if (Common::GrantRecord::WasGranted(GrantOf(product.transactionID))) {
        Common::Log::Info(std::string(LOG_PREFIX) + "The purchase of " + product.id + " (transaction " +
                          product.transactionID + ") was granted already; it is confirmed again.");
        return TrySave(product) ? Result::Complete : Result::Pending;
    }
    // Tested before the rewards are read, since GetRewardsForProductId would throw for a missing
    // entry. The player has paid by now, so the purchase is kept open and not dropped.
    if (!IAPLoader::Instance().HasProductConfig(product.id)) {
        Common::Log::Error(
            std::string(LOG_PREFIX) + "No shop config found for id " + product.id +
            ", please check that this id exist in config. The purchase stays pending until the "
            "next catalogue.");
        return Result::Pending;
    }
    const std::vector<std::string> rewards = IAPLoader::Instance().GetRewardsForProductId(product.id);
    // Runs synchronously up to the display: the rewards are granted before the purchase is confirmed.
    HandleProductPurchase(product, rewards).Forget();
    // Has to come before TrySave so that the id is part of that save. Even if the save fails, the
    // record held in memory stops a second grant on the next delivery.
    Common::GrantRecord::TryRecord(GrantOf(product.transactionID));
    const bool saved = TrySave(product);
    Common::Log::Info(fmt::format("{}Purchase successful for product id: {} {} {}", LOG_PREFIX, product.id,
                                  false, product.HasReceipt()));
    Common::AnalyticsManager::TrackPurchase(
        {product.id, "", 0.0, product.localizedTitle, "", product.transactionID, product.receipt});
    purchaseCompleted_.Invoke(product);
    // A failed save changes only this answer. Analytics and purchaseCompleted_ have already run,
    // and a repeated delivery leaves at the WasGranted check, so they are not repeated for it.
    return saved ? Result::Complete : Result::Pending;
}

// Both the check and the recording build their key here. They have to use the same one, or a
// granted transaction would not be recognised.
Common::GrantKey IAPManager::GrantOf(const std::string& transactionID) {
    return {{GRANTED_TRANSACTIONS_KEY, GRANTED_TRANSACTIONS_KEPT}, transactionID};
}

// The grant and its transaction id reach the disk in one write; until then the store keeps the
// purchase pending and reports it again.
bool IAPManager::TrySave(const Platform::StoreProduct& product) {
    try {
        Common::SaveManager::Save();
        return true;
    } catch (const Engine::AggregateException&) {
        // Only handlers of the save failed; the store itself was written.
        Common::Log::Exception(std::current_exception());
        return true;
    } catch (...) {
        Common::Log::Exception(std::current_exception());
        Common::Log::Error(std::string(LOG_PREFIX) + "The rewards of the purchase of " + product.id +
                           " could not be saved; it stays pending until they are.");
        return false;
    }
}

// Takes its arguments by value because it is a coroutine that outlives the call: ProcessPurchase
// does not wait for it, and references to its locals would dangle once the display suspends.
Engine::Task<void> IAPManager::HandleProductPurchase(Platform::StoreProduct product,
                                                     std::vector<std::string> rewards) {
    const bool isSubscription = product.type == Platform::StoreProductType::Subscription;
    // Stands before the early return for subscriptions, so a renewed or restored plan switches the
    // ads off again even when nothing else is granted.
    if (std::find(rewards.begin(), rewards.end(), REMOVE_ADS_REWARD) != rewards.end()) {
        Common::Log::Info(std::string(LOG_PREFIX) + "Remove Ads");
        Common::AdsManager::SetRemoveAds(true);
    }
    if (isSubscription) {
        SubscriptionRewardsManager::SetMemberPlanId(product.id);
        // A renewed or restored plan whose VIP item is owned already is not granted again.
        const IAPConfig* plan = IAPLoader::Instance().FindProductConfig(product.id);
        // Leaving here skips the grant, the daily mark, the display and purchaseRewardsClaimed_,
        // so listeners of that event hear nothing about such a renewal.
        if (plan != nullptr && SubscriptionRewardsManager::AreSubscriptionRewardsAlreadyUnlocked(*plan))
            co_return;
    }
    const std::string source = "iap_product_" + product.id;
    auto& rewardsManager = Common::RewardsManager::Instance();
    // The grant happens before the first co_await, so the rewards are already in place when
    // ProcessPurchase records and saves them; the display only shows what was given.
    auto granted = rewardsManager.GiveRewards(rewards, source);
    if (isSubscription)
        SubscriptionRewardsManager::MarkDailyRewardsAsCollected();
    auto display = rewardsManager.Display(std::move(granted), "iap", source, false, nullptr, false);
    co_await display;
    // Raised once the display has finished, whereas purchaseCompleted_ does not wait for it.
    purchaseRewardsClaimed_.Invoke(product);
}

void IAPManager::OnPurchaseFailed(const Platform::StoreProduct& product,
                                  Platform::StorePurchaseFailureReason reason, const std::string& message) {
    Common::Log::Error(std::string(LOG_PREFIX) + "Purchase failed for product id: " + product.id +
                       ", reason: " + (message.empty() ? Platform::ToString(reason) : message));
}

bool IAPManager::NeedRestoreSupport() const { return Platform::IStore::Current().NeedsRestoreSupport(); }

bool IAPManager::LimitedFreeDicesEnabled() {
    return Common::RemoteConfigManager::GetBool("limitedFreeDicesEnabled");
}

bool IAPManager::FreeDiceNotificationEnabled() {
    return Common::RemoteConfigManager::GetBool("freeDiceNotificationEnabled");
}

DailyShopExtraRolls IAPManager::GetRemainingDailyShopExtraRolls() {
    DailyShopExtraRolls saved;
    // Compares calendar days, not 24 hours: a record from 23:50 is replaced at 00:10. A record
    // dated later than today, as after the clock was set back, is kept, so that does not renew the
    // rolls.
    if (Common::SaveManager::TryGetObject(DAILY_SHOP_EXTRA_ROLLS_KEY, saved) &&
        saved.lastResetTime.Date() >= DeviceNow().Date())
        return saved;
    return ResetDailyShopExtraRolls();
}

// The default fields are a full day's uses, so only the time is filled in. It saves at once, which
// means that merely reading the remaining rolls on a new day writes to disk.
DailyShopExtraRolls IAPManager::ResetDailyShopExtraRolls() {
    DailyShopExtraRolls fresh;
    fresh.lastResetTime = DeviceNow();
    Common::SaveManager::SetObject(DAILY_SHOP_EXTRA_ROLLS_KEY, fresh);
    Common::SaveManager::Save();
    return fresh;
}

DailyShopExtraRolls IAPManager::RemoveOneDailyShopExtraRollsUse() {
    DailyShopExtraRolls record = TakeOneDailyShopExtraRollsUse();
    Common::SaveManager::Save();
    return record;
}

IAPManager::DailyShopExtraRollClaim IAPManager::ClaimOneDailyShopExtraRoll(
    const std::vector<std::string>& rewardIDs, const std::string& sourceName) {
    auto& rewards = Common::RewardsManager::Instance();
    // Checked before a use is taken, so a call that comes too early costs the player nothing.
    if (rewards.GetInitializationState() != Common::InitializationState::Initialized)
        throw Engine::InvalidOperationException(
            "The daily shop extra roll cannot be granted before the rewards "
            "service is initialised; no use was taken.");
    DailyShopExtraRollClaim claim;
    claim.record = TakeOneDailyShopExtraRollsUse();
    claim.granted = rewards.GiveRewards(rewardIDs, sourceName);
    // One save covers both the used roll and its rewards. Saving between the two steps could store
    // a spent roll without what it paid for.
    Common::SaveManager::Save();
    return claim;
}

// Stores the record with one use less, without saving.
DailyShopExtraRolls IAPManager::TakeOneDailyShopExtraRollsUse() {
    DailyShopExtraRolls record = GetRemainingDailyShopExtraRolls();
    // The free roll goes first, then the ad rolls. A day starting at {true, 2} runs through
    // {false, 2} and {false, 1} to {false, 0}, and one more call throws. Because the record is
    // read through GetRemainingDailyShopExtraRolls, a new day is renewed before a use is taken.
    if (record.isFreeAvailable)
        record.isFreeAvailable = false;
    else if (record.remainingAds >= 1)
        --record.remainingAds;
    else
        throw Engine::InvalidOperationException(
            "We shouldn't be removing one free dice use as there are no free dice or ads remaining");
    Common::SaveManager::SetObject(DAILY_SHOP_EXTRA_ROLLS_KEY, record);
    return record;
}

Common::DateTime IAPManager::LastFreeDiceNotificationDiscardTime() {
    Common::DateTime stored;
    if (Common::SaveManager::TryGetObject(LAST_FREE_DICE_DISCARD_TIME_KEY, stored))
        return stored;
    // The first read stores the earliest possible time without saving. Its date lies before today,
    // so a player who has never discarded the notification gets to see it.
    Common::SaveManager::SetObject(LAST_FREE_DICE_DISCARD_TIME_KEY, Common::DateTime::MinValue());
    return Common::DateTime::MinValue();
}

void IAPManager::SetLastFreeDiceNotificationDiscardTime(const Common::DateTime& value) {
    Common::SaveManager::SetObject(LAST_FREE_DICE_DISCARD_TIME_KEY, value);
    Common::SaveManager::Save();
}

void IAPManager::SetFreeDiceBoosterNotificationAsDiscard() {
    SetLastFreeDiceNotificationDiscardTime(DeviceNow());
}

// With limited rolls the notification follows the free roll and goes away when that is taken.
// Otherwise it follows the last discard: dismissed at 23:50, it may show again after midnight.
bool IAPManager::ShouldDisplayNotificationOnFreeDiceBooster() {
    if (!FreeDiceNotificationEnabled())
        return false;
    if (LimitedFreeDicesEnabled())
        return GetRemainingDailyShopExtraRolls().isFreeAvailable;
    return LastFreeDiceNotificationDiscardTime().Date() < DeviceNow().Date();
}

Engine::Task<bool> IAPManager::RestorePurchases() {
    // Calls made while a restore is running share its task, so the store is asked once and all of
    // them get the same answer.
    if (pendingRestore_)
        return pendingRestore_->Task();
    pendingRestore_.emplace();
    // Fetched before the checks below, because finish empties pendingRestore_ and the task could
    // no longer be taken from it.
    auto task = pendingRestore_->Task();
    Common::Log::Info(std::string(LOG_PREFIX) + "RestorePurchases: Restoring purchases");
    const auto finish = [this](bool result) {
        // The source is moved out and the member cleared before the result is set. Code that
        // resumes on the result can then start a new restore instead of being handed the finished
        // one.
        auto source = std::move(*pendingRestore_);
        pendingRestore_.reset();
        source.TrySetResult(result);
    };
    if (state_ != Common::InitializationState::Initialized) {
        Common::Log::Error(std::string(LOG_PREFIX) + "RestorePurchases: IAPManager not initialized.");
        finish(false);
        return task;
    }
    if (!NeedRestoreSupport()) {
        Common::Log::Error(std::string(LOG_PREFIX) +
                           "RestorePurchases: Device is not iOS, no need to call this method.");
        finish(false);
        return task;
    }
    // self is a parameter and not a capture on purpose: parameters are copied into the coroutine's
    // frame, while captures live in the temporary lambda, which is gone by the time the await
    // resumes.
    [](IAPManager* self) -> Engine::Task<void> {
        bool restored = false;
        try {
            restored = co_await Platform::IStore::Current().RestoreTransactions();
        } catch (...) {
            // An exception counts as a failed restore. If it escaped here, the result would never
            // be set and the callers would wait for good.
            Common::Log::Exception(std::current_exception());
        }
        if (restored)
            Common::Log::Info(std::string(LOG_PREFIX) + "RestorePurchases succeeded");
        else
            Common::Log::Error(std::string(LOG_PREFIX) + "RestorePurchases failed");
        if (self->pendingRestore_) {
            auto source = std::move(*self->pendingRestore_);
            self->pendingRestore_.reset();
            source.TrySetResult(restored);
        }
    }(this)
                                .Forget();
    return task;
}

} // namespace Quorvanel::Zolto
