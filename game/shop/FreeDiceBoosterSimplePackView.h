#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "game/shop/AdsSimplePackView.h"
#include "game/store/DailyShopExtraRolls.h"

#include <string>

namespace Quorvanel::Zolto {

// The shop's free extra-roll pack. Limited mode: each day one free roll, then a few earned by
// rewarded ads, with a look for each (free, watch an ad, all claimed) and a "taken/total" title.
// Unlimited mode: every tap shows a rewarded ad for one extra roll.
// A day's use is saved before its roll is shown, and an ad's use only once the ad succeeded; the
// buttons come back after every outcome unless the day is used up.
// In unlimited mode, once the whole card has been inside its scroll view's viewport, the day's notice
// on the pack is discarded.
class FreeDiceBoosterSimplePackView : public AdsSimplePackView {
public:
    static constexpr const char* PACK_ID = "dicepack_01_free";
    static constexpr const char* FREE_CLAIM_CONTEXT = "shop_daily_extra_rolls_free";

    enum class Look { Simple, Free, Ads, Claimed };

    // The catalogue entry the shop gives the pack: one extra roll, no discount.
    static IAPConfig FreePackConfig();
    // The card named PACK_ID under parent, initialised with FreePackConfig() at index 0.
    static FreeDiceBoosterSimplePackView* Create(Engine::SceneObject* parent, glm::vec2 centre,
                                                 glm::vec2 size);

    static Look LookFor(const DailyShopExtraRolls& record);
    static std::string LimitedTitle(const DailyShopExtraRolls& record);

    void Init(const IAPConfig& config, int indexInList) override;
    void Update() override;
    void OnDestroy() override;
    Look CurrentLook() const { return look_; }
    bool NeedsToDiscardNotificationWhenFullyOnScreen() const {
        return needToDiscardNotificationWhenFullyOnScreen_;
    }

    Engine::WeakRef<Engine::SceneObject> freeView;
    Engine::WeakRef<Engine::SceneObject> adsView;
    Engine::WeakRef<Engine::SceneObject> claimedView;

protected:
    void Button_OnClick() override;
    std::optional<std::vector<Common::Reward>> GrantAfterAd() override;

private:
    void DrawSimpleLook();
    void DrawLimitedLooks(const DailyShopExtraRolls& record);
    void SetTappable(bool tappable);
    void ShowOnly(Look look);
    bool IsFullyInsideViewport() const;
    [[nodiscard]] Engine::Task<void> OnTap();
    [[nodiscard]] Engine::Task<void> TapWithAdInLimitedMode();

    Look look_ = Look::Simple;
    bool busy_ = false;
    bool takeUseOnAdSuccess_ = false;
    bool wasOnScreen_ = false;
    bool needToDiscardNotificationWhenFullyOnScreen_ = false;
    Engine::Subscription afterSave_;
};

} // namespace Quorvanel::Zolto
