#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "game/home/XpBonusDice.h"
#include "game/home/XpBonusDisplay.h"
#include "game/home/XpBonusManager.h"

#include <array>
#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// Offered when a versus, leagues or solo match starts: the player spins the XP bonus die for free
// or by a rewarded ad, may reroll by ad with better odds until keeping a bonus or winning the best
// one, or declines. The result is delivered once: on closing, or neutrally when the popup is
// destroyed first (the last completed spin's bonus, without display), so no caller waits forever.
class XpBonusPopup : public Common::BasePopup {
public:
    static constexpr const char* WANT_BETTER_DESCRIPTION =
        "Congratulations, you've obtained the bonus \"{0}\". How about trying to get an even better one?";
    static inline const Common::TemplateKey TEMPLATE_PATH{"XpBonusPopup"};
    static constexpr const char* AD_PLACEMENT = "XpBonusPopup";
    enum class RollingState { Idle = 0, Rolling = 1, Stopped = 2 };
    using XpBonusResult = XpBonusManager::XpBonusResult;

    Engine::WeakRef<Engine::Button> confirmWithAdButton;
    Engine::WeakRef<Engine::Button> freeRollButton;
    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Engine::Button> specialKeepItButton;
    Engine::WeakRef<XpBonusDice> xpDice;
    Engine::WeakRef<Engine::Text> description;
    Engine::WeakRef<Engine::SceneObject> shinnyFlar;
    Engine::WeakRef<XpBonusDisplay> bonusDisplay;
    float delayBeforeRolling = 0.7f;
    float delayAfterStopping = 3.0f;
    // How long the stop animation plays before it reports its end.
    float stopAnimationSeconds = 0.6f;

    static void RegisterTemplate();
    // Adds the popup under the UI root and opens it; completes with its result.
    static Engine::Task<XpBonusResult> Open();

    // Throws Engine::NotImplementedException: the popup hands back a bonus.
    Engine::Task<bool> OpenAndWaitClose() override;
    Engine::Task<XpBonusResult> OpenAndWaitCloseWithBonus();
    // The end of the stop animation.
    void RollAnimationEnd();

    const std::string& XpMultiplier() const { return xpMultiplier_; }
    bool IsFreeSpinOffer() const { return isFreeSpin_; }
    RollingState CurrentRollingState() const { return rollingState_; }
    bool IsHighestBonusShown() const { return isHighestBonus_; }

    void Start() override;
    void OnDestroy() override;

protected:
    void OnOpening() override;
    void OnClosed() override;

private:
    void UpdateDisplay(bool firstSpin);
    void SetLabel(Engine::Button* button, const std::string& term, const std::string& fallback);
    void OnFreeSpinTapped();
    void OnAdSpinTapped();
    Engine::Task<void> FreeSpin();
    Engine::Task<void> AdSpin();
    // Throws Engine::OperationCanceledException when the popup is destroyed during the spin.
    Engine::Task<void> Spin(Engine::CancellationToken token);
    Engine::Task<void> ShowRerollOrFinish();
    void SetResultAndClose();
    void SetRollingState(RollingState state);
    void DetachHandlers();
    std::array<Engine::Button*, 4> Buttons() const;
    void Deliver(XpBonusResult result);

    Engine::TaskCompletionSource<XpBonusResult> taskCompletionSource_;
    std::optional<Engine::TaskCompletionSource<bool>> rollAnimationCompletionSource_;
    std::string xpMultiplier_ = XpBonusManager::NO_BONUS;
    // The bonus of the last spin that reached its face; what a destroyed popup delivers.
    std::string lastCompletedBonus_ = XpBonusManager::NO_BONUS;
    bool isFreeSpin_ = false;
    bool isHighestBonus_ = false;
    bool finishing_ = false;
    bool hasOpened_ = false;
    RollingState rollingState_ = RollingState::Idle;
    Engine::Subscription adSubscription_;
    Engine::Subscription freeSubscription_;
    Engine::Subscription closeSubscription_;
    Engine::Subscription keepSubscription_;
};

} // namespace Quorvanel::Zolto
