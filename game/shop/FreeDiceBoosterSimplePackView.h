#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/store/DailyShopExtraRolls.h"

#include <string>

namespace Quorvanel::Zolto {

// The shop's free extra-roll pack. Limited mode: each day one free roll, then a few earned by
// rewarded ads, with a look for each (free, watch an ad, all claimed) and a "taken/total" title.
// Unlimited mode: every tap shows a rewarded ad for one extra roll.
// A day's use is saved before its roll is shown, and an ad's use only once the ad succeeded; the
// buttons come back after every outcome unless the day is used up.
class FreeDiceBoosterSimplePackView : public Engine::Component {
public:
    static constexpr const char* PACK_ID = "dicepack_01_free";
    static constexpr const char* REWARD_ID = "1_EXTRA_ROLL";
    static constexpr const char* AD_PLACEMENT = "AddDiceBoosterFromMainShop";
    static constexpr const char* REWARDED_ADS_CONTEXT = "main_shop";
    static constexpr const char* FREE_CLAIM_CONTEXT = "shop_daily_extra_rolls_free";
    static constexpr const char* ADS_CLAIM_CONTEXT = "shop_daily_extra_rolls_ads";

    enum class Look { Simple, Free, Ads, Claimed };

    // The pack under parent, centred at centre.
    static FreeDiceBoosterSimplePackView* Create(Engine::SceneObject* parent, glm::vec2 centre,
                                                 glm::vec2 size);

    static Look LookFor(const DailyShopExtraRolls& record);
    static std::string LimitedTitle(const DailyShopExtraRolls& record);

    // Binds the buttons and draws the look; once (Create does it, Start for a view made otherwise).
    void Init();
    void Start() override { Init(); }
    void OnDestroy() override;
    Look CurrentLook() const { return look_; }

    Engine::WeakRef<Engine::Button> button;
    Engine::WeakRef<Engine::Button> backgroundButton;
    Engine::WeakRef<Engine::Text> packTitle;
    Engine::WeakRef<Engine::SceneObject> freeView;
    Engine::WeakRef<Engine::SceneObject> adsView;
    Engine::WeakRef<Engine::SceneObject> claimedView;

private:
    void DrawSimpleLook();
    void DrawLimitedLooks(const DailyShopExtraRolls& record);
    void SetTappable(bool tappable);
    void ShowOnly(Look look);
    [[nodiscard]] Engine::Task<void> OnTap();
    [[nodiscard]] Engine::Task<void> TapWithAd(bool takeUseOnSuccess);

    Look look_ = Look::Simple;
    bool busy_ = false;
    bool initialized_ = false;
    Engine::Subscription buttonClicked_;
    Engine::Subscription backgroundClicked_;
    Engine::Subscription afterSave_;
};

} // namespace Quorvanel::Zolto
