#pragma once

#include "game/rewards/IRewardPopupServices.h"

namespace Quorvanel::Zolto {

// The reward popup's view of the collection and the store: the theme that holds a won item and the
// VIP subscription's group. The collection popup itself keeps its default until the collection screens
// exist.
class AppRewardPopupServices final : public IRewardPopupServices {
public:
    std::optional<RewardTheme> FindThemeOfItem(const std::string& itemName) override;
    std::string VipSubscriptionGroupId() override;
};

} // namespace Quorvanel::Zolto
