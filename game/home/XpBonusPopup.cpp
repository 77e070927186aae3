/*
 * Runs one bonus offer from opening to result. Opening resets the odds, shows the first-spin
 * choices and returns a task that stays pending. A tapped button starts a coroutine that may show
 * an ad, spins the die and then either closes or offers a reroll. Closing leads to OnClosed, which
 * delivers the bonus held at that moment, and OnDestroy delivers as a fallback. Because the popup
 * can be destroyed during any wait, the coroutines hold a weak reference to it and test that, or
 * their token, before touching members again.
 */
#include "game/home/XpBonusPopup.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/ads/AdsManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/localization/LocalizedFormat.h"
#include "framework/tools/AliveTokenProvider.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/app/SoundsList.h"
#include "game/home/XpBonusPopupTemplate.h"

#include <fmt/format.h>

#include <cctype>

namespace Quorvanel::Zolto {

namespace {

std::string Localized(const std::string& term, const std::string& fallback) {
    return Common::LocalizationConfigManager::Instance().GetLocalizedValue(term, fallback);
}

std::string Upper(std::string text) {
    // std::toupper is defined for unsigned char values and EOF, while a byte of a multi-byte UTF-8
    // letter can be negative as a plain char, hence the cast.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void SetActive(Engine::Component* component, bool active) {
    if (component != nullptr)
        component->Owner().SetActive(active);
}

// A sound that cannot be found or played is logged here, so it does not break off the spin that
// called for it.
void PlayBonusSound() {
    try {
        if (const Common::Sound* sound = SoundsList::Instance().SNDBonusXP())
            sound->Play();
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
    }
}

// The click handlers forget the task they start, so nobody else would see its exception.
// Cancellation is the expected end when the popup goes away mid-spin and is merely noted; its
// catch has to stand before the general one.
Engine::Task<void> Run(Engine::Task<void> step) {
    try {
        co_await std::move(step);
    } catch (const Engine::OperationCanceledException&) {
        Common::Log::Info("Task has been cancelled");
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

} // namespace

void XpBonusPopup::RegisterTemplate() { XpBonusPopupTemplate::Register(); }

Engine::Task<XpBonusPopup::XpBonusResult> XpBonusPopup::Open() {
    auto* popup = Common::UIManager::AddPopup<XpBonusPopup>(TEMPLATE_PATH);
    return popup->OpenAndWaitCloseWithBonus();
}

Engine::Task<bool> XpBonusPopup::OpenAndWaitClose() {
    throw Engine::NotImplementedException("Use OpenAndWaitCloseWithBonus instead");
}

Engine::Task<XpBonusPopup::XpBonusResult> XpBonusPopup::OpenAndWaitCloseWithBonus() {
    // The odds lowered by rerolls in an earlier popup are undone before this one draws anything.
    XpBonusManager::ResetBonusConfigToInitialValues();
    xpMultiplier_ = XpBonusManager::NO_BONUS;
    if (auto* dice = xpDice.Get())
        dice->SetupDice();
    // Comes before the base class opens, so the right buttons and texts are set by then. It also
    // counts this display and uses up the first-display flag, so it must run with true once per
    // opening.
    UpdateDisplay(true);
    // The base version is named explicitly because this class's override throws. Its own task is
    // dropped: the caller waits on taskCompletionSource_, which carries the bonus.
    BasePopup::OpenAndWaitClose().Forget();
    return taskCompletionSource_.Task();
}

void XpBonusPopup::Start() {
    SetActive(bonusDisplay.Get(), false);
    if (auto* button = confirmWithAdButton.Get())
        adSubscription_ = button->OnClick().Subscribe([this] { OnAdSpinTapped(); });
    if (auto* button = freeRollButton.Get())
        freeSubscription_ = button->OnClick().Subscribe([this] { OnFreeSpinTapped(); });
    // Declining and keeping share one handler, since both accept xpMultiplier_ as it stands: "x1"
    // before a spin, the won bonus after one.
    if (auto* button = closeButton.Get())
        closeSubscription_ = button->OnClick().Subscribe([this] { SetResultAndClose(); });
    if (auto* button = specialKeepItButton.Get())
        keepSubscription_ = button->OnClick().Subscribe([this] { SetResultAndClose(); });
}

// The order is fixed because Spin matches its saved states to the buttons by index. Entries are
// null for buttons that no longer exist.
std::array<Engine::Button*, 4> XpBonusPopup::Buttons() const {
    return {confirmWithAdButton.Get(), freeRollButton.Get(), closeButton.Get(), specialKeepItButton.Get()};
}

void XpBonusPopup::SetLabel(Engine::Button* button, const std::string& term, const std::string& fallback) {
    if (button == nullptr)
        return;
    if (auto* label = button->Owner().GetComponentInChildren<Engine::Text>(true))
        label->SetText(Upper(Localized(term, fallback)));
}

void XpBonusPopup::UpdateDisplay(bool firstSpin) {
    // This call clears the saved flag, so it can be true on the first spin's update and is false
    // on the updates that follow a roll.
    const bool tuto = XpBonusManager::IsTuto();
    if (firstSpin) {
        // every opening counts towards the next free spin, the very first one too
        const bool periodicFree = XpBonusManager::IsFreeSpin(true);
        // The periodic check is stored in a variable first. Written directly into the || it would
        // be skipped for the very first popup, and that display would go uncounted.
        isFreeSpin_ = tuto || periodicFree;
    } else {
        isFreeSpin_ = false;
    }
    std::string text;
    if (firstSpin) {
        text = Localized("StopDice", "Stop the dice, win more stars at the end of your game !");
        isHighestBonus_ = false;
    } else {
        // The odds for the next roll drop as soon as this result is shown, whether or not the
        // player rerolls. Ranks and names stay the same, so the comparison with the highest bonus
        // below is unaffected.
        XpBonusManager::RecalculateOdds(xpMultiplier_);
        isHighestBonus_ = xpMultiplier_ == XpBonusManager::GetHighestBonus();
        if (isHighestBonus_) {
            text = Localized("XpBonus/HighestBonusDescription",
                             "Amazing! You've achieved the highest possible bonus! Enjoy it!");
        } else {
            text = Common::LocalizedFormat::Fill(
                Localized("XpBonus/WantBetterDescription", WANT_BETTER_DESCRIPTION), WANT_BETTER_DESCRIPTION,
                xpMultiplier_);
        }
    }
    if (auto* label = description.Get())
        label->SetText(text);
    if (auto* flare = shinnyFlar.Get())
        flare->SetActive(!firstSpin);
    // One of the three main buttons is active at a time: keep-it for the highest bonus, otherwise
    // free roll or ad. After a roll isFreeSpin_ is false, so a reroll goes through the ad button.
    // The decline button is missing on the very first popup, and again for the highest bonus,
    // where keep-it replaces it.
    SetActive(confirmWithAdButton.Get(), !isHighestBonus_ && !isFreeSpin_);
    SetActive(freeRollButton.Get(), !isHighestBonus_ && isFreeSpin_);
    SetActive(closeButton.Get(), !isHighestBonus_ && !(firstSpin && tuto));
    SetActive(specialKeepItButton.Get(), isHighestBonus_);
    if (firstSpin) {
        SetLabel(confirmWithAdButton.Get(), "LetsGoButton", "LET'S GO");
        SetLabel(closeButton.Get(), "NoBoosterPopup", "NO THANKS");
    } else {
        SetLabel(confirmWithAdButton.Get(), "XpBonus/ReRoll", "ROLL AGAIN");
        SetLabel(closeButton.Get(), "KeepIt", "KEEP IT");
    }
}

void XpBonusPopup::OnFreeSpinTapped() {
    if (finishing_)
        return;
    Common::AnalyticsManager::TrackUIInteraction("freeRoll");
    if (auto* button = freeRollButton.Get())
        button->SetInteractable(false);
    // The counter restarts on the tap and not on the offer, so a free spin that was declined is
    // still due at the next opening.
    XpBonusManager::SetNXpBonusPopupDisplayed(0);
    Run(FreeSpin()).Forget();
}

Engine::Task<void> XpBonusPopup::FreeSpin() {
    Engine::WeakRef<XpBonusPopup> self(this);
    co_await Spin(Common::AliveTokenProvider::Get(this));
    if (self)
        co_await self->ShowRerollOrFinish();
}

void XpBonusPopup::OnAdSpinTapped() {
    if (finishing_)
        return;
    // Blocks a second tap while the ad is requested. Spin later restores this disabled state, and
    // ShowRerollOrFinish turns the button on again.
    if (auto* button = confirmWithAdButton.Get())
        button->SetInteractable(false);
    Run(AdSpin()).Forget();
}

Engine::Task<void> XpBonusPopup::AdSpin() {
    Engine::WeakRef<XpBonusPopup> self(this);
    const auto result = co_await Common::AdsManager::TryShowRewardedAd(AD_PLACEMENT);
    if (!self)
        co_return;
    // Without a completed ad there is no spin, and the popup closes with what it already holds:
    // "x1" on the first try, or the earlier win, such as "x2", on a reroll.
    if (result != Common::AdShowRequestResult::Success) {
        self->SetResultAndClose();
        co_return;
    }
    co_await self->Spin(Common::AliveTokenProvider::Get(self.Get()));
    if (self)
        co_await self->ShowRerollOrFinish();
}

Engine::Task<void> XpBonusPopup::Spin(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    Engine::WeakRef<XpBonusPopup> self(this);
    std::array<bool, 4> wereInteractable{};
    const auto buttons = Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        wereInteractable[i] = buttons[i] != nullptr && buttons[i]->Interactable();
        if (buttons[i] != nullptr)
            buttons[i]->SetInteractable(false);
    }
    // A completion source finishes once, so each roll needs a new one. It must exist before the
    // Stopped state below schedules the call that completes it.
    rollAnimationCompletionSource_.emplace();
    // The outcome is fixed before the die moves; the animation just turns the die to this face.
    xpMultiplier_ = XpBonusManager::GetRandomBonus();
    if (XpBonusManager::displayConfig().reRollEnabled)
        isHighestBonus_ = xpMultiplier_ == XpBonusManager::GetHighestBonus();
    PlayBonusSound();
    SetRollingState(RollingState::Rolling);
    // The delay is cut to whole milliseconds: 0.0129 s becomes 12 ms, passed on as 0.012 s.
    co_await Engine::Delay(static_cast<int>(delayBeforeRolling * 1000) / 1000.0, token);
    if (auto* dice = xpDice.Get())
        co_await dice->TargetFace(xpMultiplier_);
    // TargetFace takes no token, so a popup destroyed while the die was turning is caught here,
    // before its members are used.
    token.ThrowIfCancellationRequested();
    // From here on a destroyed popup delivers this bonus; until now it would have delivered the
    // previous completed one, or "x1".
    lastCompletedBonus_ = xpMultiplier_;
    if (auto* display = bonusDisplay.Get())
        display->UpdateSprite(xpMultiplier_);
    SetRollingState(RollingState::Stopped);
    co_await Engine::Delay(static_cast<int>(delayAfterStopping * 1000) / 1000.0, token);
    if (!self)
        co_return;
    SetRollingState(RollingState::Idle);
    // The buttons are fetched again because the pointers taken before the waits may be stale. Each
    // gets back the state it had when the spin began, not simply enabled.
    const auto restored = Buttons();
    for (std::size_t i = 0; i < restored.size(); ++i)
        if (restored[i] != nullptr)
            restored[i]->SetInteractable(wereInteractable[i]);
}

Engine::Task<void> XpBonusPopup::ShowRerollOrFinish() {
    if (!XpBonusManager::displayConfig().reRollEnabled) {
        SetResultAndClose();
        co_return;
    }
    Engine::WeakRef<XpBonusPopup> self(this);
    UpdateDisplay(false);
    // With the default times the 0.6 s animation ends within the 3 s pause after stopping, so this
    // wait is already over. It matters when the pause is set shorter than the animation.
    if (rollAnimationCompletionSource_)
        co_await rollAnimationCompletionSource_->Task();
    if (!self)
        co_return;
    if (auto* button = confirmWithAdButton.Get())
        button->SetInteractable(true);
}

// The stop animation: the die settles with a punch, then reports its end.
void XpBonusPopup::SetRollingState(RollingState state) {
    rollingState_ = state;
    if (state != RollingState::Stopped)
        return;
    if (auto* dice = xpDice.Get()) {
        auto& transform = dice->Owner().Transform();
        // The punch starts from scale 1 even if an earlier one was cut short. Its callbacks refer
        // to the die's transform, which is why the tween is linked to the die.
        transform.SetLocalScale(glm::vec3(1.0f));
        auto punch =
            Engine::Tweens::Punch([&transform] { return transform.LocalScale(); },
                                  [&transform](const glm::vec3& scale) { transform.SetLocalScale(scale); },
                                  glm::vec3(0.18f, 0.18f, 0), stopAnimationSeconds, 8, 0.8f);
        Engine::Tweens::Link(*punch, dice);
    }
    Engine::WeakRef<XpBonusPopup> self(this);
    // Scheduled whether or not there is a die, so the wait in ShowRerollOrFinish also ends without
    // one.
    auto end = Engine::Tweens::DelayedCall(
        stopAnimationSeconds,
        [self] {
            if (auto* popup = self.Get())
                popup->RollAnimationEnd();
        },
        false);
    Engine::Tweens::Link(*end, this);
}

void XpBonusPopup::RollAnimationEnd() {
    if (rollAnimationCompletionSource_)
        rollAnimationCompletionSource_->TrySetResult(true);
}

void XpBonusPopup::DetachHandlers() {
    adSubscription_ = {};
    freeSubscription_ = {};
    closeSubscription_ = {};
    keepSubscription_ = {};
}

void XpBonusPopup::SetResultAndClose() {
    if (finishing_)
        return;
    // Never set back, so later taps and a second close request do nothing.
    finishing_ = true;
    DetachHandlers();
    if (xpMultiplier_ != XpBonusManager::NO_BONUS && XpBonusManager::displayConfig().reRollEnabled) {
        // the display takes the face's place, ready to fly to the match's top bar
        if (auto* dice = xpDice.Get())
            dice->HideFace(xpMultiplier_);
        SetActive(bonusDisplay.Get(), true);
    }
    Close();
}

void XpBonusPopup::OnOpening() { hasOpened_ = true; }

void XpBonusPopup::OnClosed() {
    // Delivering in this state would complete the caller's task with "x1" before the player had
    // seen the popup.
    if (!hasOpened_) {
        // the closed state a popup starts in, before it opens
        BasePopup::OnClosed();
        return;
    }
    XpBonusResult result{xpMultiplier_, {}};
    if (xpMultiplier_ != XpBonusManager::NO_BONUS) {
        if (auto* display = bonusDisplay.Get()) {
            // The display leaves the popup before the base class finishes closing, so that it can
            // outlive the popup for whoever receives the result.
            if (auto* root = Common::UIManager::Root())
                display->MoveUnderKeepingPlace(root->Owner());
            result.xpBonusDisplay = Engine::WeakRef<XpBonusDisplay>(display);
        }
    }
    Deliver(std::move(result));
    BasePopup::OnClosed();
}

// The first delivery wins: once OnClosed has delivered, the attempt made by OnDestroy changes
// nothing.
void XpBonusPopup::Deliver(XpBonusResult result) { taskCompletionSource_.TrySetResult(std::move(result)); }

void XpBonusPopup::OnDestroy() {
    DetachHandlers();
    // destroyed before closing: the last completed spin's bonus, without a display to fly
    Deliver(XpBonusResult{lastCompletedBonus_, {}});
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
