/*
 * Describes the game's reward types to the rewards service and carries out the grants. GiveReward
 * picks the destination by type and returns what the player really received, which callers should
 * show in place of the request: an item already owned turns into coins. Item prices and the
 * running event come through RewardGrantNeighbours. Event points belong to one event, whose id is
 * saved beside them so that a change of event can be noticed at the next grant. The popup and the
 * fast animation are passed on to their own classes.
 */
#include "game/rewards/ZoltoRewardsManagerHandler.h"

#include "engine/core/Exceptions.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/Consumable.h"
#include "game/rewards/RewardFastAnim.h"
#include "game/rewards/RewardGrantNeighbours.h"
#include "game/rewards/RewardPopup.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

namespace {

using Consumables = Common::ConsumablesManager<Consumable>;

// Builds the entry for one type: "COIN" gives the key "_COIN". The one hasAmount flag fills both
// boolean fields, so they cannot differ.
Common::RewardConfig Config(const char* type, bool hasAmount, const char* icon) {
    return Common::RewardConfig{std::string("_") + type, hasAmount, hasAmount, icon};
}

} // namespace

// A type listed here also needs a branch in GiveReward, which throws for types it does not know.
Common::RewardConfigTable ZoltoRewardsManagerHandler::GetConfig() {
    return {
        {EXTRA_ROLL, Config(EXTRA_ROLL, true, "Icon_DiceBooster")},
        {COIN, Config(COIN, true, "Icon_Coin")},
        {XP, Config(XP, true, "Icon_Experience")},
        {DICE_SKIN, Config(DICE_SKIN, false, "Icon_SkinDice")},
        {AVATAR, Config(AVATAR, false, "Icon_AvatarReward")},
        {EVENT_POINT, Config(EVENT_POINT, true, "Icon_EventPoint")},
    };
}

Common::Reward ZoltoRewardsManagerHandler::GiveReward(const Common::Reward& reward,
                                                      const std::string& sourceName) {
    if (reward.type == COIN) {
        Consumables::Add(Consumable::Coin, reward.amount, Common::SourceType::Reward, sourceName);
        return reward;
    }
    if (reward.type == EXTRA_ROLL) {
        Consumables::Add(Consumable::ExtraRoll, reward.amount, Common::SourceType::Reward, sourceName);
        return reward;
    }
    // Experience goes to the progression manager and, unlike the other grants, does not pass on
    // sourceName.
    if (reward.type == XP) {
        auto& progression = Common::PlayerProgressionManager::Instance();
        progression.AddXp(reward.amount);
        return reward;
    }
    if (reward.type == DICE_SKIN || reward.type == AVATAR)
        return GiveItem(reward, sourceName);
    if (reward.type == EVENT_POINT)
        return GiveEventPoints(reward, sourceName);
    throw Engine::ArgumentException("Unknown reward type: " + reward.type + ". Action: add support for it.");
}

// Unlocks the item, or pays coins when the player already has it.
Common::Reward ZoltoRewardsManagerHandler::GiveItem(const Common::Reward& reward,
                                                    const std::string& sourceName) {
    if (!Common::UnlockablesManager::IsUnlocked(reward.name)) {
        Common::UnlockablesManager::Unlock(reward.name, sourceName);
        return reward;
    }
    // Collection prices are looked up by name and type together, as in "Ruby_DICE_SKIN", whereas
    // unlocking uses the name alone.
    const std::string id = reward.name + "_" + reward.type;
    const std::optional<int> cost = Common::Slot<RewardGrantNeighbours>::Get().CollectionItemCost(id);
    // A price of 1204 pays 1204 / 5 = 240 coins, the remainder being dropped. No price, or one of
    // zero or less, pays the fixed 200.
    const int coins = cost && *cost > 0 ? *cost / DUPLICATE_ITEM_COST_DIVISOR : DUPLICATE_ITEM_COINS;
    Consumables::Add(Consumable::Coin, coins, Common::SourceType::Reward, sourceName);
    // The replacement reward tells the caller to present coins instead of the item.
    return Common::Reward(COIN, coins);
}

// Adds the points both to the running event and to the consumable, and records which event they
// belong to.
Common::Reward ZoltoRewardsManagerHandler::GiveEventPoints(const Common::Reward& reward,
                                                           const std::string& sourceName) {
    auto& neighbours = Common::Slot<RewardGrantNeighbours>::Get();
    const std::optional<std::string> eventId = neighbours.RunningEventId();
    const std::string savedEventId = Common::SaveManager::GetString(EVENT_POINTS_EVENT_ID, "");
    // Points held for another event are worthless now: they go before the new ones come.
    if (savedEventId != eventId.value_or(std::string())) {
        // This runs before the check for a running event, so points left from an ended event are
        // removed even when the call then throws.
        const int held = Consumables::GetAmount(Consumable::EventPoint);
        if (held > 0)
            Consumables::Remove(Consumable::EventPoint, held, Common::SinkType::Other, "EventPointsReset");
    }
    if (!eventId) {
        throw Engine::InvalidOperationException(
            "Trying to give event points but there is no event running. Action: check if there is an event "
            "running before giving event points.");
    }
    neighbours.AddEventPoints(reward.amount);
    // Saving the id makes the next grant for the same event skip the reset and add to the points
    // held.
    Common::SaveManager::SetString(EVENT_POINTS_EVENT_ID, *eventId);
    Consumables::Add(Consumable::EventPoint, reward.amount, Common::SourceType::Reward, sourceName);
    return reward;
}

Engine::Task<void> ZoltoRewardsManagerHandler::OpenRewardPopup(Common::Reward reward,
                                                               std::string rewardedAdsContext,
                                                               std::string claimPrecizeContext,
                                                               bool allowDouble) {
    // The arguments were taken by value and are moved into the popup, whose task is returned
    // directly for the caller to await.
    return RewardPopup::OpenAndWait(std::move(reward), std::move(rewardedAdsContext),
                                    std::move(claimPrecizeContext), allowDouble);
}

bool ZoltoRewardsManagerHandler::DoFastRewardAnim(const Common::Reward& reward, glm::vec3 sourcePosition) {
    // The result is that of TryPlay, passed back unchanged.
    return RewardFastAnim::TryPlay(reward, sourcePosition);
}

} // namespace Quorvanel::Zolto
