#pragma once

#include "engine/core/Task.h"
#include "framework/ads/AdsTypes.h"
#include "framework/rewards/Reward.h"
#include "game/shop/SimplePackView.h"

#include <optional>
#include <vector>

namespace Quorvanel::Zolto {

// A pack paid by a rewarded ad: a tap shows the ad, and only an ad watched to its end grants one extra
// roll (a cancelled, failed or blocked ad grants nothing).
class AdsSimplePackView : public SimplePackView {
public:
    static constexpr const char* AD_PLACEMENT = "AddDiceBoosterFromMainShop";
    static constexpr const char* REWARD_ID = "1_EXTRA_ROLL";
    static constexpr const char* REWARDED_ADS_CONTEXT = "main_shop";
    static constexpr const char* ADS_CLAIM_CONTEXT = "shop_daily_extra_rolls_ads";

    static AdsSimplePackView* Create(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                     glm::vec2 size);

protected:
    void Button_OnClick() override;
    // Plays the particles and shows the ad; on Success calls GrantAfterAd, then grants (unless it
    // did) and shows the roll. Answers the ad's result, also when the view went away meanwhile.
    [[nodiscard]] Engine::Task<Common::AdShowRequestResult> ShowAdThenClaim();
    // A pack that grants the roll of a watched ad itself answers what it granted; nothing lets the
    // roll be granted as usual.
    virtual std::optional<std::vector<Common::Reward>> GrantAfterAd() { return std::nullopt; }
    // The one extra roll a pack of this family grants.
    static std::vector<Common::Reward> OneExtraRoll();
};

} // namespace Quorvanel::Zolto
