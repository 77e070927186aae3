/*
 * Turns the collection records into item objects, decides how each one is obtained, and files it
 * by kind and into themes, membership groups or legacy cards. The list getters first call
 * Initialize, which runs Build on the first query; the lists and groups share the same item
 * objects. A failed build empties everything and blocks further attempts until the remote
 * configuration is fetched again. The records, levels, missions and users should be ready before
 * the first query, because a successful build is not repeated.
 */
#include "game/collection/model/CollectionUtils.h"

#include "engine/core/ServiceResets.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/missions/MissionsManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/tools/Log.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/collection/UsersLoader.h"
#include "game/collection/model/CollectionItemsRawDataLoader.h"
#include "game/store/IAPLoader.h"
#include "game/tournament/TournamentManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace Quorvanel::Zolto {

namespace {

constexpr const char* AVATAR = "AVATAR";
constexpr const char* DICE_SKIN = "DICE_SKIN";

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool HasRewardNamed(const std::vector<Common::Reward>& rewards, const std::string& name) {
    return std::any_of(rewards.begin(), rewards.end(),
                       [&](const Common::Reward& reward) { return reward.name == name; });
}

// A new group goes at the end, so groups keep the order in which the config first mentions them.
template <class Model>
std::shared_ptr<Model> FindOrAdd(std::vector<std::shared_ptr<Model>>& models, const std::string& name) {
    for (const auto& model : models) {
        if (model->name == name)
            return model;
    }
    return models.emplace_back(std::make_shared<Model>(name));
}

} // namespace

struct CollectionUtils::State {
    Common::InitializationState initialization = Common::InitializationState::None;
    // Set while initialization stays at IsInitializing; the pair means that the build failed and
    // waits for the next fetch.
    bool failed = false;
    std::vector<CollectionItemPtr> avatars;
    std::vector<CollectionItemPtr> diceSkins;
    std::vector<std::shared_ptr<CollectionThemeModel>> themes;
    std::vector<std::shared_ptr<CollectionSubscriptionModel>> subscriptions;
    std::vector<std::shared_ptr<CollectionLegacyModel>> legacies;
    std::vector<std::string> shopRewards;
    Engine::Subscription fetched;
};

namespace {

// The inputs of one build, read once.
struct Sources {
    std::vector<std::pair<int, std::vector<Common::Reward>>> levels;
    std::vector<Common::Reward> missions;
    // Stays empty while the tournament is not initialized or is disabled, so no item is then given
    // the Tournament method.
    std::vector<Common::Reward> tournament;
};

// Two levels with rewards and the same rank throw, and the exception ends the build in Initialize.
// Levels without rewards are passed over before that test, so their ranks may repeat.
Sources ReadSources() {
    auto& rewards = Common::RewardsManager::Instance();
    Sources sources;
    std::set<int> ranks;
    for (const auto& level : Common::PlayerProgressionManager::Instance().Levels()) {
        if (level.Rewards.empty())
            continue;
        if (!ranks.insert(level.Rank).second)
            throw std::invalid_argument(
                fmt::format("The level {} is listed twice in the level table", level.Rank));
        sources.levels.emplace_back(level.Rank, rewards.ParseRewards(level.Rewards));
    }
    for (const auto& mission : Common::MissionsManager::Instance().MissionConfigs()) {
        for (auto& reward : rewards.ParseRewards(std::vector<std::string>{mission.reward}))
            sources.missions.push_back(std::move(reward));
    }
    if (TournamentManager::GetInitializationState() == Common::InitializationState::Initialized &&
        TournamentManager::IsEnabled())
        sources.tournament = TournamentManager::UnlockableRewards();
    return sources;
}

// The order of the tests is the priority. An item that is a reward of level 5 and also of a
// mission becomes XPLevel with unlockLevel 5; the mission is not looked at. unlockLevel is written
// only in the level branch and keeps the caller's value, 0 in Build, for the other methods.
UnlockMethod DecideMethod(const Sources& sources, const std::vector<std::string>& shopRewards,
                          const std::string& name, bool isVip, bool isLegacy, bool isCompletionReward,
                          int& unlockLevel) {
    for (const auto& [rank, rewards] : sources.levels) {
        if (HasRewardNamed(rewards, name)) {
            unlockLevel = rank;
            return UnlockMethod::XPLevel;
        }
    }
    // Shop ids are searched for the name instead of compared with it: fox_AVATAR contains fox, so
    // the item fox counts as sold in the shop.
    if (std::any_of(shopRewards.begin(), shopRewards.end(),
                    [&](const std::string& id) { return id.find(name) != std::string::npos; }))
        return UnlockMethod::IAPPurchase;
    if (HasRewardNamed(sources.tournament, name))
        return UnlockMethod::Tournament;
    if (HasRewardNamed(sources.missions, name))
        return UnlockMethod::Mission;
    // The membership, legacy and completion flags count only when no level, shop entry, tournament
    // or mission grants the item. An item with none of these is bought with coins.
    if (isVip)
        return UnlockMethod::Subscription;
    if (isLegacy)
        return UnlockMethod::Legacy;
    return isCompletionReward ? UnlockMethod::ThemeReward : UnlockMethod::Purchase;
}

// Adds the item to its kind's list unless the name is taken; false (with the logged failure) then.
bool AddToKindList(std::vector<CollectionItemPtr>& avatars, std::vector<CollectionItemPtr>& diceSkins,
                   std::set<std::string>& names, const CollectionItemPtr& item) {
    const bool isAvatar = item->type == AVATAR;
    if (!isAvatar && item->type != DICE_SKIN)
        return false;
    auto& list = isAvatar ? avatars : diceSkins;
    // The name set covers both kinds, so a dice skin cannot reuse the name of an avatar.
    if (names.insert(item->name).second) {
        list.push_back(item);
        return true;
    }
    const auto first = std::find_if(list.begin(), list.end(),
                                    [&](const CollectionItemPtr& kept) { return kept->name == item->name; });
    Common::Log::Exception(std::string_view(fmt::format(
        "Unlockable {0} {1} is already listed with the unlock method {2}. And we try to readd it with the "
        "unlocked "
        "method {3}. Action: check you unlock it only in one way (only one level OR a mission OR tournament "
        "OR by "
        "Purchase), check if we have unique name by collection element.",
        isAvatar ? "avatar" : "dice skin", item->name,
        first == list.end() ? "unknown" : ToString((*first)->unlockMethod), ToString(item->unlockMethod))));
    return false;
}

// Ownership is read at each call, so an item unlocked since the last call moves to the front part.
// With fox locked, owl owned, and cat locked while a shop reward is named exactly cat, the result
// is owl, fox.
std::vector<CollectionItemPtr> SortedForDisplay(const std::vector<CollectionItemPtr>& items,
                                                const std::vector<std::string>& shopRewards) {
    std::vector<CollectionItemPtr> owned;
    std::vector<CollectionItemPtr> locked;
    for (const auto& item : items) {
        if (item->unlockMethod == UnlockMethod::None || item->IsUnlocked())
            owned.push_back(item);
        else if (std::find(shopRewards.begin(), shopRewards.end(), item->name) == shopRewards.end())
            locked.push_back(item);
    }
    const auto byOrder = [](const CollectionItemPtr& a, const CollectionItemPtr& b) {
        return a->orderPosition < b->orderPosition;
    };
    // Stable sorting keeps the config order among equal positions, and Build leaves orderPosition
    // at 0.
    std::stable_sort(owned.begin(), owned.end(), byOrder);
    std::stable_sort(locked.begin(), locked.end(), byOrder);
    owned.insert(owned.end(), locked.begin(), locked.end());
    return owned;
}

} // namespace

CollectionUtils::State& CollectionUtils::GetState() {
    static State state;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&CollectionUtils::ResetForTests);
    return state;
}

void CollectionUtils::ResetForTests() {
    auto& state = GetState();
    ClearAll(state);
    state.initialization = Common::InitializationState::None;
    state.failed = false;
    state.fetched.Reset();
}

// Leaves the initialization state, the failed flag and the subscription alone, so Build and the
// failure path can empty the lists without losing the way to a retry. Group lists handed out by
// reference stay valid but become empty.
void CollectionUtils::ClearAll(State& state) {
    state.avatars.clear();
    state.diceSkins.clear();
    state.themes.clear();
    state.subscriptions.clear();
    state.legacies.clear();
    state.shopRewards.clear();
}

Common::InitializationState CollectionUtils::InitializationState() { return GetState().initialization; }

bool CollectionUtils::BuildFailed() { return GetState().failed; }

// Any state but None returns at once: a finished build is kept, a failed one waits, and a query
// made during Build sees the lists as far as they are filled instead of starting a second build.
void CollectionUtils::Initialize() {
    auto& state = GetState();
    if (state.initialization != Common::InitializationState::None)
        return;
    state.initialization = Common::InitializationState::IsInitializing;
    // Subscribing comes before the build, so that a failed build can be retried. The connection is
    // kept across later attempts, and this test prevents a second one.
    if (!state.fetched.Connected()) {
        state.fetched = Common::RemoteConfigManager::Fetched().Subscribe([] {
            auto& current = GetState();
            // A fetch after a good build changes nothing. After a failed one it only reopens the
            // state; the next query does the building.
            if (!current.failed)
                return;
            current.failed = false;
            current.initialization = Common::InitializationState::None;
        });
    }
    try {
        Build(state);
        state.initialization = Common::InitializationState::Initialized;
    } catch (const std::exception& error) {
        // The lists may be partly filled when the exception arrives, so they are emptied rather
        // than shown in part. initialization stays at IsInitializing, which holds off further
        // builds.
        ClearAll(state);
        state.failed = true;
        Common::Log::Error(
            std::string("The collection could not be built; it stays empty until the next remote "
                        "configuration. Reason: ") +
            error.what());
    }
}

void CollectionUtils::Build(State& state) {
    // A build after a failed one starts from empty lists.
    ClearAll(state);
    // A failing shop catalogue does not fail the build: reward ids added before the error stay,
    // and items without a match go on to the later tests in DecideMethod.
    try {
        for (const auto& entry : IAPLoader::Instance().ShopConfig())
            state.shopRewards.insert(state.shopRewards.end(), entry.Rewards.begin(), entry.Rewards.end());
    } catch (const std::exception& error) {
        Common::Log::Warning(std::string("Error while initializing shop rewards. Action: ") + error.what());
    }
    // The sources are read before the shop switch is tested, so a repeated level rank fails the
    // build even with the shop off. With the shop off and no error, the item lists stay empty and
    // the build counts as successful.
    const Sources sources = ReadSources();
    if (Common::RemoteConfigManager::GetBool("shopEnabled")) {
        auto& rewards = Common::RewardsManager::Instance();
        const auto& users = UsersLoader::Instance();
        std::set<std::string> names;
        int legacyCounter = 0;
        for (const auto& record : CollectionItemsRawDataLoader::Instance().CollectionItemsRawDatas()) {
            for (const auto& reward : rewards.ParseRewards(std::vector<std::string>{record.Id})) {
                // The theme name is searched for these words, so a name such as Event Winter
                // counts as an event theme.
                const bool isEvent = Contains(record.Theme, EVENT_THEME_NAME);
                const bool isLegacy = Contains(record.Theme, LEGACY_THEME_NAME);
                const bool isVip = Contains(record.Theme, SUBSCRIPTION_THEME_NAME);
                // An event item gets its method from the theme alone and joins only the list of
                // its kind, not a theme or other group.
                if (isEvent) {
                    auto item = std::make_shared<CollectionItemModel>(
                        CollectionItemModel{reward.name, reward.type, UnlockMethod::Event, 0, record.Cost});
                    AddToKindList(state.avatars, state.diceSkins, names, item);
                    continue;
                }
                std::string group = record.Theme;
                if (isLegacy) {
                    // Legacy items are listed only for players who own them at the time of the
                    // build.
                    if (!Common::UnlockablesManager::IsUnlocked(reward.name)) {
                        Common::Log::Info("skipping " + reward.name + " as it is not unlocked yet.");
                        continue;
                    }
                    Common::Log::Info("Adding " + reward.name + " to the collection.");
                    // Owned legacy items are split into numbered cards of 8. For the theme Legacy,
                    // items 1 to 8 go to Legacy 0; the ninth finds that card full, raises the
                    // counter to 1 and goes to Legacy 1.
                    group = record.Theme + " " + std::to_string(legacyCounter);
                    const auto full =
                        std::find_if(state.legacies.begin(), state.legacies.end(), [&](const auto& model) {
                            return model->name == group &&
                                   static_cast<int>(model->collectionItemModels.size()) >=
                                       MAX_DYNAMIC_LEGACY_ELEMENTS;
                        });
                    if (full != state.legacies.end())
                        group = record.Theme + " " + std::to_string(++legacyCounter);
                }
                Common::Log::Info("nameToSearch: " + group);
                auto item = std::make_shared<CollectionItemModel>(
                    CollectionItemModel{reward.name, reward.type, UnlockMethod::None, 0, record.Cost});
                item->unlockMethod = DecideMethod(sources, state.shopRewards, reward.name, isVip, isLegacy,
                                                  record.isThemeCompletedReward, item->unlockLevel);
                AddToKindList(state.avatars, state.diceSkins, names, item);
                // The group follows the theme name, not the decided method: a membership item that
                // a mission also grants has the method Mission but stays in its membership group.
                if (isVip) {
                    FindOrAdd(state.subscriptions, group)->collectionItemModels.push_back(item);
                    continue;
                }
                if (isLegacy) {
                    FindOrAdd(state.legacies, group)->collectionItemModels.push_back(item);
                    continue;
                }
                const auto theme = FindOrAdd(state.themes, group);
                // The reward item is held apart from the members, so it does not count toward its
                // own completion. The test is on the decided method: a flagged item that a level
                // also grants becomes an ordinary member. A second reward item in the same theme
                // replaces the first.
                if (item->unlockMethod == UnlockMethod::ThemeReward) {
                    theme->themeRewardConfig = item;
                    theme->themeAdditionalReward = rewards.ParseReward(record.CompletionReward);
                    continue;
                }
                if (static_cast<int>(theme->collectionItemModels.size()) >= MAX_DYNAMIC_THEME_ELEMENTS) {
                    Common::Log::Error(
                        "We try to add more elements than the CollectionThemeElement interface can "
                        "display in the collection screen. Action: check the collection themes " +
                        group + " config.");
                }
                theme->collectionItemModels.push_back(item);
                // The default avatar and dice skin are granted during the build if the player
                // lacks them. Only ordinary theme members reach this step.
                const bool isDefault =
                    item->name == users.DefaultAvatarID() || item->name == users.DefaultDiceSkinID();
                if (isDefault && !item->IsUnlocked())
                    Common::UnlockablesManager::Unlock(item->name, DEFAULT_ITEM_UNLOCK_SOURCE);
            }
        }
    }
    Common::Log::Info(fmt::format("There are {0} avatars and {1} dice skins in the collection.",
                                  state.avatars.size(), state.diceSkins.size()));
    // A theme without a reward item stays in the list; IsRewardAlreadyCollected then answers true
    // for it, so nothing can be claimed.
    for (const auto& theme : state.themes) {
        if (!theme->IsDynamic() && !theme->themeRewardConfig) {
            Common::Log::Error(
                "We didn't found a themeRewardConfig for the theme " + theme->name +
                ". ACTION: check in the CollectionsItemsConfig if one of the theme collection items "
                "has the isThemeCompletedReward value true.");
        }
    }
}

namespace {

// An item from level 5 carries 5, and a free one keeps its own unlockLevel. Purchase, mission and
// membership items are left out, whether owned or not.
std::vector<UsersLoader::LevelCosmetic> LevelCosmetics(const std::vector<CollectionItemPtr>& items) {
    std::vector<UsersLoader::LevelCosmetic> cosmetics;
    for (const auto& item : items) {
        if (item->unlockMethod == UnlockMethod::None || item->unlockMethod == UnlockMethod::XPLevel)
            cosmetics.push_back({item->name, item->unlockLevel});
    }
    return cosmetics;
}

} // namespace

void CollectionUtils::InstallBotCosmeticsSource() {
    UsersLoader::SetCosmeticsSource(
        {[] { return LevelCosmetics(Avatars()); }, [] { return LevelCosmetics(DiceSkins()); }});
}

// The vector is new at each call but shares its items with the state: reordering it changes
// nothing here, while editing an item does.
std::vector<CollectionItemPtr> CollectionUtils::Avatars() {
    Initialize();
    return SortedForDisplay(GetState().avatars, GetState().shopRewards);
}

std::vector<CollectionItemPtr> CollectionUtils::DiceSkins() {
    Initialize();
    return SortedForDisplay(GetState().diceSkins, GetState().shopRewards);
}

// Returns the live list, not a copy, so a reset or a new build changes it under the caller. After
// a failed build it is empty.
const std::vector<std::shared_ptr<CollectionThemeModel>>& CollectionUtils::ThemeModels() {
    Initialize();
    return GetState().themes;
}

const std::vector<std::shared_ptr<CollectionSubscriptionModel>>& CollectionUtils::SubscriptionModels() {
    Initialize();
    return GetState().subscriptions;
}

const std::vector<std::shared_ptr<CollectionLegacyModel>>& CollectionUtils::LegacyModels() {
    Initialize();
    return GetState().legacies;
}

const std::vector<std::string>& CollectionUtils::ShopRewards() {
    Initialize();
    return GetState().shopRewards;
}

bool CollectionUtils::IsDynamicTheme(const std::string& themeName) {
    return Contains(themeName, LEGACY_THEME_NAME) || Contains(themeName, EVENT_THEME_NAME);
}

// The output is cleared first, so it is null whenever the answer is false. The first theme that
// matches wins.
bool CollectionUtils::TryFindThemeModelWithCollectionItemName(const std::string& itemName,
                                                              std::shared_ptr<CollectionThemeModel>& theme) {
    theme.reset();
    for (const auto& candidate : GetState().themes) {
        // The reward item is not in the member list and is compared on its own;
        // IsThemeRewardUnlockableButLocked depends on this match.
        const bool isReward = candidate->themeRewardConfig && candidate->themeRewardConfig->name == itemName;
        const auto& members = candidate->collectionItemModels;
        if (isReward || std::any_of(members.begin(), members.end(),
                                    [&](const CollectionItemPtr& item) { return item->name == itemName; })) {
            theme = candidate;
            return true;
        }
    }
    Common::Log::Info("No theme found with the collection element name " + itemName + ".");
    return false;
}

// Searches the unfiltered list, so it also finds a locked shop item that Avatars() leaves out. On
// a miss the output becomes null instead of keeping the caller's old value.
bool CollectionUtils::TryGetAvatar(const std::string& name, CollectionItemPtr& item) {
    Initialize();
    for (const auto& avatar : GetState().avatars) {
        if (avatar->name == name) {
            item = avatar;
            return true;
        }
    }
    item.reset();
    return false;
}

bool CollectionUtils::TryGetDiceSkin(const std::string& name, CollectionItemPtr& item) {
    Initialize();
    for (const auto& skin : GetState().diceSkins) {
        if (skin->name == name) {
            item = skin;
            return true;
        }
    }
    item.reset();
    return false;
}

// An empty list gives false, and a locked item does not count even if its animation has not been
// played.
bool CollectionUtils::HasUnplayedUnlockAnimation(const std::vector<CollectionItemPtr>& items) {
    Initialize();
    return std::any_of(items.begin(), items.end(), [](const CollectionItemPtr& item) {
        return item->IsUnlocked() && !Common::UnlockablesManager::UnlockAnimationHasBeenPlayed(item->name);
    });
}

bool CollectionUtils::AvatarHasUnplayedUnlockAnimation() {
    Initialize();
    return HasUnplayedUnlockAnimation(GetState().avatars);
}

bool CollectionUtils::DiceSkinHasUnplayedUnlockAnimation() {
    Initialize();
    return HasUnplayedUnlockAnimation(GetState().diceSkins);
}

} // namespace Quorvanel::Zolto
