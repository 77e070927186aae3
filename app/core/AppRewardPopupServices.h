#pragma once

#include "game/rewards/IRewardPopupServices.h"

namespace Quorvanel::Zolto {

// The reward popup's view of the collection and the store: the theme that holds a won item and the
// VIP subscription's group, and the collection popup of one theme.
class AppRewardPopupServices final : public IRewardPopupServices {
public:
    std::optional<RewardTheme> FindThemeOfItem(const std::string& itemName) override;
    std::string VipSubscriptionGroupId() override;
    Engine::Task<void> OpenCollectionPopupAndWait(const std::string& themeName, bool redesigned) override;
};

} // namespace Quorvanel::Zolto
