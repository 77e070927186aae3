/*
 * Turns a reward into the line of text the player reads, choosing a translation key and an English
 * template by reward type. Amount rewards put the number into the template, while dice skins and
 * avatars put in the cosmetic's display name.
 */
#include "game/rewards/RewardTexts.h"

#include "framework/localization/LocalizedFormat.h"
#include "game/collection/CosmeticNames.h"
#include "game/rewards/ZoltoRewardsManagerHandler.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

std::string RewardTexts::Describe(const Common::Reward& reward) {
    using Handler = ZoltoRewardsManagerHandler;
    using Common::LocalizedFormat;
    const Common::TemplateValues amount{{"amount", std::to_string(reward.amount)}};
    if (reward.type == Handler::COIN)
        return LocalizedFormat::Translate("Rewards/Coins", "+{amount} Coins", amount);
    // Singular is for exactly 1: an amount of 1 reads "+1 Extra roll", while 0 and 2 take the
    // plural key.
    if (reward.type == Handler::EXTRA_ROLL)
        return reward.amount == 1
                   ? LocalizedFormat::Translate("Rewards/ExtraRoll", "+{amount} Extra roll", amount)
                   : LocalizedFormat::Translate("Rewards/ExtraRolls", "+{amount} Extra rolls", amount);
    if (reward.type == Handler::XP)
        return LocalizedFormat::Translate("Rewards/Xp", "+{amount} XP", amount);
    if (reward.type == Handler::EVENT_POINT)
        return LocalizedFormat::Translate("Rewards/EventPoints", "+{amount} Event points", amount);
    if (reward.type == Handler::DICE_SKIN)
        return LocalizedFormat::Translate("Rewards/NewDice", "New dice: {name}",
                                          {{"name", CosmeticNames::DisplayName(reward.name)}});
    if (reward.type == Handler::AVATAR)
        return LocalizedFormat::Translate("Rewards/NewAvatar", "New avatar: {name}",
                                          {{"name", CosmeticNames::DisplayName(reward.name)}});
    // A type without a branch above shows its own name if it has one, else amount and raw type: 3
    // of "GEM" gives "+3 GEM", untranslated.
    return reward.name.empty() ? fmt::format("+{0} {1}", reward.amount, reward.type) : reward.name;
}

} // namespace Quorvanel::Zolto
