/*
 * Supplies the default answers: the level-up call waits on the real popup, while the others return
 * empty results at once.
 */
#include "game/rewards/IRewardPopupServices.h"

#include "game/rewards/LevelUpPopup.h"

namespace Quorvanel::Zolto {

Engine::Task<void> IRewardPopupServices::OpenLevelUpPopupAndWait(int level) {
    co_await LevelUpPopup::Show(level, LevelUpOpeningContext::Reward);
}

std::optional<RewardTheme> IRewardPopupServices::FindThemeOfItem(const std::string& /*itemName*/) {
    return std::nullopt;
}

Engine::Task<void> IRewardPopupServices::OpenCollectionPopupAndWait(const std::string& /*themeName*/,
                                                                    bool /*redesigned*/) {
    // Already complete, so a caller that awaits it carries on without a popup.
    return Engine::Task<void>::CompletedTask();
}

std::string IRewardPopupServices::VipSubscriptionGroupId() { return {}; }

} // namespace Quorvanel::Zolto
