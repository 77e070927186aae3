#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"

#include <string>

namespace Quorvanel::Zolto {

// One extra roll for a rewarded ad: a tap asks for the ad at `adPlacement` and, only when it was watched
// to its end, grants the roll and shows it. A cancelled, failed or refused ad grants nothing. The button is
// not interactable while its ad runs.
class GiveConsumableWithAdButton : public Engine::Component {
public:
    static constexpr const char* REWARD_ID = "1_EXTRA_ROLL";
    static constexpr const char* REWARDED_ADS_CONTEXT = "extra_roll_wallet";
    static constexpr const char* CLAIM_CONTEXT = "wallet_1_extra_roll";

    std::string adPlacement = "AddDiceBoosterFromWallet";

    void Start() override;
    // Completes once the granted roll has been shown, or at once without one.
    [[nodiscard]] Engine::Task<void> WatchAdForExtraRoll();

private:
    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
