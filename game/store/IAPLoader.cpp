/*
 * Holds the shop catalogue and answers which of its entries may be sold. ParseConfig turns the
 * downloaded JSON into shopConfig_, strips cosmetics the game cannot load and raises Updated; the
 * lookups then read that list. Pack lookups apply the level and ad rules, while subscription
 * lookups also ask the store through the StoreView, so they fail until SetStoreView has been
 * called and the store reports itself initialised. Lookups match ids by substring, except those
 * for a single product config or its rewards, which need the exact id.
 */
#include "game/store/IAPLoader.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "framework/ads/AdsManager.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/tools/Log.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/collection/UsersLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace Quorvanel::Zolto {

namespace {

constexpr const char* DICE_SKIN_SUFFIX = "_DICE_SKIN";
constexpr const char* AVATAR_SUFFIX = "_AVATAR";

// The static flag makes the reset hook register once, on the first use of the holder, however
// often the instance is dropped and created again.
std::unique_ptr<IAPLoader>& Holder() {
    static std::unique_ptr<IAPLoader> instance;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&IAPLoader::ResetForTests);
    return instance;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower has undefined behaviour for negative
    // values, which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool IsSubscription(const IAPConfig& config) {
    return config.ProductType == Platform::StoreProductType::Subscription;
}

} // namespace

IAPLoader& IAPLoader::Instance() {
    auto& instance = Holder();
    if (!instance)
        instance.reset(new IAPLoader());
    return *instance;
}

void IAPLoader::ResetForTests() { Holder().reset(); }

// The flag is read on each call, so the key follows the remote config and is not fixed when the
// loader is created.
std::string IAPLoader::RemoteConfigKey() const {
    return Common::RemoteConfigManager::GetBool("VIPSubscriptionEnabled") ? "shopConfigForSubscriptions"
                                                                          : "shopConfigForThemes";
}

void IAPLoader::ParseConfig(const Common::ConfigWithDownloadableContent& config) {
    Common::Log::Info("Parsing IAPLoader config file...");
    if (config.content.empty()) {
        throw Engine::ArgumentException(
            "Config content is empty. Action: check that the config is valid before calling this method.");
    }
    // Parsing and filtering work on a local list, so JSON that fails to parse throws before
    // shopConfig_ is touched: the previous catalogue stays in use and Updated is not raised.
    auto entries = Engine::ParseExternalJson(config.content).get<std::vector<IAPConfig>>();
    for (auto& entry : entries)
        DropUnloadableCosmetics(entry);
    shopConfig_ = std::move(entries);
    // Raised after the new list is in place, because listeners read ShopConfig() in response.
    updated_.Invoke();
}

// Surrounding white space is ignored and the suffix is cut off: " Fox_AVATAR " gives the name
// "Fox" with diceSkin false, and "Fox_DICE_SKIN" gives "Fox" with diceSkin true. The suffix match
// is case sensitive.
std::optional<IAPLoader::Cosmetic> IAPLoader::CosmeticOf(const std::string& reward) {
    const std::string trimmed = Trim(reward);
    for (const auto& [suffix, diceSkin] : {std::pair{std::string_view(DICE_SKIN_SUFFIX), true},
                                           std::pair{std::string_view(AVATAR_SUFFIX), false}})
        if (trimmed.ends_with(suffix))
            return Cosmetic{trimmed.substr(0, trimmed.size() - suffix.size()), diceSkin};
    return std::nullopt;
}

// A pack never grants a cosmetic that the game cannot show: such rewards leave the entry.
void IAPLoader::DropUnloadableCosmetics(IAPConfig& entry) {
    const auto& users = UsersLoader::Instance();
    // Walks from the back because erase shifts the later elements down. Removing index 1 of three
    // rewards moves index 2 to 1, and the loop goes on at 0, so nothing is skipped.
    for (auto index = entry.Rewards.size(); index-- > 0;) {
        const auto cosmetic = CosmeticOf(entry.Rewards[index]);
        if (!cosmetic ||
            (cosmetic->diceSkin ? users.DiceSkinExists(cosmetic->name) : users.AvatarExists(cosmetic->name)))
            continue;
        Common::Log::Exception(std::string_view("Remove reward " + entry.Rewards[index] + " from the pack " +
                                                entry.Id + ". Because we aren't able to load it"));
        entry.Rewards.erase(entry.Rewards.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

bool IAPLoader::OwnsEveryCosmeticOf(const IAPConfig& entry) {
    if (Common::UnlockablesManager::State() != Common::InitializationState::Initialized)
        return false;
    // Stays false for a pack without cosmetics, so a pack of coins alone never counts as owned and
    // can be bought again.
    bool any = false;
    for (const std::string& reward : entry.Rewards) {
        const auto cosmetic = CosmeticOf(reward);
        if (!cosmetic)
            continue;
        if (!Common::UnlockablesManager::IsUnlocked(cosmetic->name))
            return false;
        any = true;
    }
    return any;
}

// The pointer leads into shopConfig_ and is valid only until the next ParseConfig replaces the
// list; copy the entry to keep it longer.
const IAPConfig* IAPLoader::FindProductConfig(const std::string& productID) const {
    const auto found = std::find_if(shopConfig_.begin(), shopConfig_.end(),
                                    [&](const IAPConfig& entry) { return entry.Id == productID; });
    return found != shopConfig_.end() ? &*found : nullptr;
}

bool IAPLoader::HasProductConfig(const std::string& productID) const {
    return FindProductConfig(productID) != nullptr;
}

// An entry without rewards is logged but still answered with its empty list, so callers have to
// check for that themselves. The reference points into the catalogue and ends with it, as in
// FindProductConfig.
const std::vector<std::string>& IAPLoader::GetRewardsForProductId(const std::string& productID) const {
    const IAPConfig* found = FindProductConfig(productID);
    if (found == nullptr) {
        const std::string message =
            "No shop config found for id " + productID + ", please check that this id exist in config";
        Common::Log::Error(message);
        throw Engine::KeyNotFoundException(message);
    }
    if (found->Rewards.empty())
        Common::Log::Error("No rewards in shopConfig with id : " + productID + ", please check the config ");
    return found->Rewards;
}

bool IAPLoader::HasAvailablePackConfig(const std::string& id) const {
    std::vector<IAPConfig> configs;
    return TryToGetAvailablePackConfig(id, configs);
}

// Collects the entries whose id contains the given text, then applies the sale rules. The rules
// run after the list is filled, so packConfigs can hold entries although the answer is false; use
// it only on true.
bool IAPLoader::TryToGetAvailablePackConfig(const std::string& id,
                                            std::vector<IAPConfig>& packConfigs) const {
    packConfigs.clear();
    for (const auto& entry : shopConfig_) {
        if (Contains(entry.Id, id))
            packConfigs.push_back(entry);
    }
    if (packConfigs.empty()) {
        Common::Log::Warning("We didn't found any pack with id " + id + ".");
        return false;
    }
    // The limit itself is still allowed: with a limit of 10, level 10 can buy the starter pack and
    // level 11 cannot. Both rules look at the requested id, not at the ids of the entries found.
    if (Contains(id, STARTER_PACK_PREFIX) && Common::PlayerProgressionManager::Instance().Level() >
                                                 Common::BoundedReader::GetInt(STARTER_PACK_LEVELS))
        return false;
    if (Contains(id, NO_ADS_PACK_PREFIX) && Common::AdsManager::RemoveAds())
        return false;
    return true;
}

// True means the catalogue has a subscription of this group, not that one can be bought: entries
// the store does not list are left out, so configs may be empty on true.
bool IAPLoader::TryGetConfigsFromSubscriptionGroupId(const std::string& groupID,
                                                     std::vector<IAPConfig>& configs) const {
    configs.clear();
    if (!StoreIsInitialized()) {
        Common::Log::Warning(
            "IAPManager is not initialized, we can't check if the subscription with prefix " + groupID +
            " exist in the " + RemoteConfigKey() + " config.");
        return false;
    }
    bool anyCandidate = false;
    for (const auto& entry : shopConfig_) {
        if (!IsSubscription(entry) || !Contains(entry.Id, groupID))
            continue;
        anyCandidate = true;
        if (StoreHasProduct(entry.Id))
            configs.push_back(entry);
        else
            Common::Log::Info("The " + entry.Id + " subscription doesn't exist in the store.");
    }
    if (!anyCandidate) {
        Common::Log::Info("We didn't found any subscription with the prefix " + groupID + " in the " +
                          RemoteConfigKey() + " config.");
        return false;
    }
    return true;
}

// Takes the first subscription in catalogue order whose id contains the text. If the store does
// not list that one, the lookup fails without trying later matches. The config is reset first, so
// a failure leaves the default record and not the caller's old value.
bool IAPLoader::TryGetConfigFromSubscriptionId(const std::string& subscriptionID, IAPConfig& config) const {
    config = IAPConfig{};
    if (!StoreIsInitialized()) {
        Common::Log::Warning("IAPManager is not initialized, we can't check if the subscription " +
                             subscriptionID + " has a config.");
        return false;
    }
    const auto found = std::find_if(shopConfig_.begin(), shopConfig_.end(), [&](const IAPConfig& entry) {
        return IsSubscription(entry) && Contains(entry.Id, subscriptionID);
    });
    if (found == shopConfig_.end()) {
        Common::Log::Warning("We didn't found any subscription with the name " + subscriptionID + " in the " +
                             RemoteConfigKey() + " config.");
        return false;
    }
    if (!StoreHasProduct(found->Id)) {
        Common::Log::Warning("The " + subscriptionID + " subscription doesn't exist in the store.");
        return false;
    }
    config = *found;
    return true;
}

// Narrows the group to entries the store lists and picks the first, in catalogue order, whose id
// contains the duration's lower-case name. On failure config holds the default record.
bool IAPLoader::TryGetBasePlanInSubscriptionGroupByDuration(const std::string& groupID,
                                                            SubscriptionBasePlanDurationType duration,
                                                            IAPConfig& config) const {
    config = IAPConfig{};
    std::vector<IAPConfig> configs;
    const std::string durationName = Lower(ToString(duration));
    if (TryGetConfigsFromSubscriptionGroupId(groupID, configs)) {
        for (const auto& candidate : configs) {
            if (!Contains(candidate.Id, durationName))
                continue;
            if (StoreHasProduct(candidate.Id)) {
                config = candidate;
                return true;
            }
            Common::Log::Info("The " + candidate.Id + " subscription base plan doesn't exist in the store.");
        }
    }
    Common::Log::Warning(
        fmt::format("We didn't find any subscription base plan id with the duration {0} in the "
                    "subscription group {1}. Action: check the {2} and the stores.",
                    ToString(duration), groupID, RemoteConfigKey()));
    return false;
}

IAPLoader::SubscriptionBasePlanDurationType IAPLoader::GetDurationTypeFromSubscriptionBasePlanConfig(
    const IAPConfig& config) {
    if (!IsSubscription(config))
        return SubscriptionBasePlanDurationType::None;
    const std::string id = Lower(config.Id);
    // The first name found in the id wins, in this order: "vip_monthly" gives Monthly, and an id
    // holding both "weekly" and "annual" gives Weekly. An id without a duration name ends as None.
    for (const auto duration :
         {SubscriptionBasePlanDurationType::None, SubscriptionBasePlanDurationType::Weekly,
          SubscriptionBasePlanDurationType::Monthly, SubscriptionBasePlanDurationType::Annual}) {
        if (Contains(id, Lower(ToString(duration))))
            return duration;
    }
    return SubscriptionBasePlanDurationType::None;
}

// These words are more than log text: their lower-case form is searched for in product ids, so
// changing one changes which plans are recognised.
const char* IAPLoader::ToString(SubscriptionBasePlanDurationType duration) {
    switch (duration) {
        case SubscriptionBasePlanDurationType::None:
            return "None";
        case SubscriptionBasePlanDurationType::Weekly:
            return "Weekly";
        case SubscriptionBasePlanDurationType::Monthly:
            return "Monthly";
        case SubscriptionBasePlanDurationType::Annual:
            return "Annual";
    }
    return "None";
}

} // namespace Quorvanel::Zolto
