/*
 * Runs the roll button as a state machine that follows the kind of roll the side may make next. A
 * click leads through a Clicked state, and a saved box through a Score state, to a GoTo state if
 * the kind has changed or a replay is forced, and then to that kind's idle state. Events of the
 * side, the game and the wallet make the button ask CanRoll again instead of keeping its own
 * count. lastRollType_ holds the kind last presented and picks the colour and the scoring and
 * closing states. An ad roll throws its dice after its click clip; the other kinds start their
 * rolls at the click.
 */
#include "game/matchengine/RollButton.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/Log.h"
#include "game/app/Consumable.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/MatchLayout.h"
#include "game/matchengine/PlayerController.h"
#include "game/presentation/UiTheme.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace Quorvanel::Zolto {

namespace {

using S = RollButtonState;
using Wallet = Common::ConsumablesManager<Consumable>;

// Guards the casts from stored or returned numbers: NextKind falls back to Regular outside 0 to 3,
// and the scoring and closing moves are skipped.
bool IsKind(RollType type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) <= 3; }

// Any value that is not one of the three bonus kinds gets the regular transition, and the two
// functions below follow the same rule.
S TransitionOf(RollType type) {
    switch (type) {
        case RollType::Free:
            return S::GoToFreeRoll;
        case RollType::Extra:
            return S::GoToExtraRoll;
        case RollType::Ads:
            return S::GoToAdRoll;
        default:
            return S::GoToRegularRoll;
    }
}
S ClosingOf(RollType type) {
    switch (type) {
        case RollType::Free:
            return S::ClosingFreeRoll;
        case RollType::Extra:
            return S::ClosingExtraRoll;
        case RollType::Ads:
            return S::ClosingAdRoll;
        default:
            return S::ClosingRegularRoll;
    }
}
S ScoreOf(RollType type) {
    switch (type) {
        case RollType::Free:
            return S::ScoreFreeRoll;
        case RollType::Extra:
            return S::ScoreExtraRoll;
        case RollType::Ads:
            return S::ScoreAdRoll;
        default:
            return S::ScoreRegularRoll;
    }
}

// The colour of each kind's look; the kind shown by a state is the one it belongs to.
Engine::Color ColorOf(RollType type) {
    switch (type) {
        case RollType::Free:
            return UiTheme::Jade();
        case RollType::Extra:
            return {0.68f, 0.45f, 0.95f, 1};
        case RollType::Ads:
            return {0.35f, 0.7f, 1.0f, 1};
        default:
            return MatchLayout::Accent;
    }
}

} // namespace

// True for the resting states, Hide among them. Awake also relies on this list to give those
// states a zero clip length, so a new idle state has to be added here.
bool RollButton::CanExitState(RollButtonState state) {
    switch (state) {
        case S::IdleRegular:
        case S::IdleExtraRoll:
        case S::IdleWaitingForRegularFirstRoll:
        case S::Hide:
        case S::IdleFreeRoll:
        case S::IdleAdRoll:
            return true;
        default:
            // A busy state answers false silently; the warning is for numbers outside the enum's
            // span.
            if (static_cast<int>(state) < 0 ||
                static_cast<int>(state) > static_cast<int>(S::ClosingFreeRoll)) {
                Common::Log::Warning(
                    fmt::format("We didn't find the RollButtonState {0}. Fallback to CanExitState false.",
                                static_cast<int>(state)));
            }
            return false;
    }
}

void RollButton::Awake() {
    machine_.OnEnter([this](S state) { OnEnter(state); });
    machine_.OnClipEnd([this](S state) { OnClipEnd(state); });
    // Steps through the states by number, so the enumerators must stay contiguous from Opening to
    // ClosingFreeRoll. The length of Hint is set after the loop so that the loop's value can't
    // replace it.
    for (S state = S::Opening; state <= S::ClosingFreeRoll;
         state = static_cast<S>(static_cast<int>(state) + 1)) {
        const bool idle = CanExitState(state);
        // ScoreRegularRoll has no timed clip because PlayCoinsThenScore decides when it is over.
        // OnClipEnd has no case for it or for the resting states, so a clip end there changes
        // nothing.
        machine_.SetClipLength(state, idle || state == S::ScoreRegularRoll ? 0.0 : CLIP_SECONDS);
    }
    // a hint pulses until it is stopped or the button is used
    machine_.SetClipLength(S::Hint, std::numeric_limits<double>::infinity());
}

// Closing states, Hide and the regular states all give Regular, which matches no icon in
// ShowBonusIcons, so every icon fades out.
RollType RollButton::BonusKindOf(RollButtonState state) {
    switch (state) {
        case S::GoToFreeRoll:
        case S::IdleFreeRoll:
        case S::ClickedFreeRoll:
        case S::ScoreFreeRoll:
            return RollType::Free;
        case S::GoToAdRoll:
        case S::IdleAdRoll:
        case S::ClickedAdRoll:
        case S::ScoreAdRoll:
            return RollType::Ads;
        case S::GoToExtraRoll:
        case S::IdleExtraRoll:
        case S::ClickedExtraRoll:
        case S::ScoreExtraRoll:
            return RollType::Extra;
        default:
            return RollType::Regular;
    }
}

void RollButton::ShowBonusIcons(RollButtonState state) {
    // a hint keeps the look it pulses
    if (state == S::Hint)
        return;
    const RollType kind = BonusKindOf(state);
    const std::pair<Engine::CanvasGroup*, RollType> icons[] = {
        {adsIcon.Get(), RollType::Ads}, {freeIcon.Get(), RollType::Free}, {extraIcon.Get(), RollType::Extra}};
    for (const auto& [icon, iconKind] : icons) {
        if (icon == nullptr)
            continue;
        const float alpha = iconKind == kind ? 1.0f : 0.0f;
        // An icon already at its target needs no fade, for example when GoToFreeRoll settles into
        // IdleFreeRoll after the icon has fully appeared.
        if (icon->alpha == alpha)
            continue;
        // Ends the icon's earlier fade, found through the target set below, so that two fades
        // don't fight over one alpha. The new fade starts at the current alpha, so a change
        // halfway doesn't jump.
        Engine::Tweens::Kill(icon);
        auto fade = Engine::Tweens::To<float>([icon] { return icon->alpha; },
                                              [icon](const float& value) { icon->alpha = value; }, alpha,
                                              ICON_FADE_SECONDS);
        fade->SetTarget(icon);
        // The fade's lambdas hold the raw icon pointer, so its life is tied to the icon's owner.
        Engine::Tweens::Link(*fade, &icon->Owner());
    }
    // Particles mark the arrival of a bonus roll and its use; idle and scoring states show the
    // icon without a burst.
    const bool burst = state == S::GoToFreeRoll || state == S::GoToAdRoll || state == S::GoToExtraRoll ||
                       state == S::ClickedFreeRoll || state == S::ClickedAdRoll ||
                       state == S::ClickedExtraRoll;
    if (auto* particles = bonusParticles.Get(); particles != nullptr && burst)
        particles->Emit(BONUS_BURST_PARTICLES);
}

void RollButton::Start() {
    // the icons' looks make them visible
    for (auto* icon : {adsIcon.Get(), freeIcon.Get(), extraIcon.Get()}) {
        if (icon != nullptr)
            icon->alpha = 0.0f;
    }
    if (auto* tap = button.Get())
        subscriptions_.push_back(tap->OnClick().Subscribe([this] { OnClick().Forget(); }));
    if (auto* side = playerController.Get()) {
        // Each of these moments can change what CanRoll answers, so they all ask it afresh.
        auto mark = [this](PlayerController&) { SetInteractable(); };
        subscriptions_.push_back(side->OnRollsStarted().Subscribe(mark));
        subscriptions_.push_back(side->OnDiceLockUpdated().Subscribe(mark));
        subscriptions_.push_back(side->OnTurnEnded().Subscribe(mark));
        subscriptions_.push_back(side->OnVisualTurnEnded().Subscribe(mark));
        subscriptions_.push_back(
            side->OnRollsCompleted().Subscribe([this](IPlayerController&) { SetInteractable(); }));
        subscriptions_.push_back(
            side->OnTurnStarted().Subscribe([this](IPlayerController&) { SetInteractable(); }));
        subscriptions_.push_back(side->OnCombinationSaved().Subscribe(
            [this](PlayerController&, DiceCombinationType) { OnBoxSaved(); }));
    }
    if (auto* controller = gameController.Get()) {
        subscriptions_.push_back(controller->GameStarted().Subscribe([this](bool) { OnGameStarted(); }));
        subscriptions_.push_back(
            controller->GameEnded().Subscribe([this](GameController&) { OnGameEnded(); }));
        // This callback is not kept in subscriptions_, so OnDestroy can't drop it. The weak
        // reference covers a call that comes after the button is gone.
        controller->CallIfWhenInitialized([alive = Engine::WeakRef<RollButton>(this)] {
            if (RollButton* self = alive.Get()) {
                self->SetInteractable();
                self->ForceGoToAnimationState(S::Hide);
            }
        });
    }
    subscriptions_.push_back(
        Wallet::ConsumableDisplayAmountUpdated().Subscribe([this](Consumable id, int, int) {
            // Other consumables have no bearing on the roll kind. A changed number of extra rolls
            // may alter both whether a roll is possible and which kind comes next.
            if (id != Consumable::ExtraRoll)
                return;
            SetInteractable();
            TryToGoToAnimationState(RollTypeTransitionState(false));
        }));
    ApplyLook(machine_.Current());
}

void RollButton::OnDestroy() {
    subscriptions_.clear();
    if (auto* indicator = rollsIndicator.Get())
        indicator->StopCoinAnimations();
}

void RollButton::Update() {
    const double delta = Engine::Application::Instance().DeltaTime();
    machine_.Tick(delta);
    // The glow depends on hintSeconds_, so a hint has to be repainted each frame, while other
    // states are painted on entry or when interactability changes.
    if (machine_.Current() == S::Hint) {
        hintSeconds_ += delta;
        ApplyLook(S::Hint);
    }
}

// CanRoll reports the kind through its reference argument. Its yes or no is dropped here because
// the label and the state need a kind even while rolling is not possible.
RollType RollButton::NextKind() {
    RollType kind = RollType::Regular;
    if (PlayerController* side = playerController.Get())
        side->CanRoll(kind);
    return IsKind(kind) ? kind : RollType::Regular;
}

int RollButton::RemainingRegularRolls() const {
    const PlayerController* side = playerController.Get();
    return side == nullptr ? 0 : side->GetMaxRegularRolls() - side->GetCurrentRoll();
}

bool RollButton::TryToGoToAnimationState(RollButtonState state) { return machine_.TryGoTo(state); }

void RollButton::ForceGoToAnimationState(RollButtonState state) { machine_.ForceGoTo(state); }

// The first regular roll of a turn has an idle state of its own, recognised by a current roll of
// 0.
RollButtonState RollButton::IdleState() {
    switch (NextKind()) {
        case RollType::Free:
            return S::IdleFreeRoll;
        case RollType::Extra:
            return S::IdleExtraRoll;
        case RollType::Ads:
            return S::IdleAdRoll;
        default: {
            const PlayerController* side = playerController.Get();
            return side != nullptr && side->GetCurrentRoll() == 0 ? S::IdleWaitingForRegularFirstRoll
                                                                  : S::IdleRegular;
        }
    }
}

// Not a plain query: it stores the new kind in lastRollType_. If that was Regular and the next
// kind is Free, the first call returns GoToFreeRoll and a second one IdleFreeRoll, so call it once
// per move and use the result.
RollButtonState RollButton::RollTypeTransitionState(bool forcePlayingTransitionAgain) {
    const RollType kind = NextKind();
    if (kind != lastRollType_ || forcePlayingTransitionAgain) {
        lastRollType_ = kind;
        return TransitionOf(kind);
    }
    return IdleState();
}

void RollButton::SetInteractable() {
    RollType kind = RollType::Regular;
    PlayerController* side = playerController.Get();
    // A button without a side can't be pressed. The flag is kept as well as passed on because
    // ApplyLook chooses between the kind's colour and grey by it.
    interactable_ = side != nullptr && side->CanRoll(kind);
    if (auto* tap = button.Get())
        tap->SetInteractable(interactable_);
    ApplyLook(machine_.Current());
}

void RollButton::UpdateButtonText(bool forceRegularRoll) {
    using Common::LocalizedText;
    // forceRegularRoll shows the regular text whatever CanRoll says, for moments when the button
    // returns to regular rolls.
    const bool regular = forceRegularRoll || NextKind() == RollType::Regular;
    if (auto* text = label.Get()) {
        if (regular)
            LocalizedText::Bind(text, "Roll", "ROLL");
        else
            LocalizedText::Bind(text, "BonusRoll", "BONUS ROLL");
    }
    if (auto* text = kindLabel.Get()) {
        const RollType kind = NextKind();
        if (regular)
            LocalizedText::Bind(text, [] { return std::string(); });
        else if (kind == RollType::Free)
            LocalizedText::Bind(text, "RollKindFree", "FREE");
        else if (kind == RollType::Extra)
            LocalizedText::Bind(text, "RollKindBooster", "BOOSTER");
        else
            LocalizedText::Bind(text, "RollKindWatchAd", "WATCH AD");
    }
}

// Called when the ad click's clip ends. OnClick started this roll with waitBeforeRollDice set, so
// the throw itself is made here.
void RollButton::PlayDiceAdRoll() {
    if (PlayerController* side = playerController.Get())
        side->RollDice(RollType::Ads);
    PlayLockerRollAnimations(RollType::Ads);
}

void RollButton::PlayLockerRollAnimations(RollType kind) {
    for (auto& locker : playerDice) {
        if (DieLocker* view = locker.Get())
            view->PlayRollAnimationWithParticles(kind);
    }
}

Engine::Task<void> RollButton::OnClick() {
    PlayerController* side = playerController.Get();
    RollType kind = RollType::Regular;
    // Asks again at the click because the interactable flag dates from the last event. The call
    // also fills in the kind that picks the path below.
    if (side == nullptr || !side->CanRoll(kind))
        co_return;
    if (kind == RollType::Ads) {
        // The token is taken before the wait because the button may be destroyed during it; it
        // must be checked before any member is touched. An unpaid roll leaves the state as it was.
        const Engine::CancellationToken token = AliveToken();
        const bool paid = co_await side->StartRolls(true);
        if (token.IsCancellationRequested() || !paid)
            co_return;
        ForceGoToAnimationState(S::ClickedAdRoll);
        co_return;
    }
    // The click state is entered before StartRolls, so the checks for a current roll of 0 and the
    // indicator's count in OnEnter still see the numbers from before this roll.
    if (kind == RollType::Free)
        ForceGoToAnimationState(S::ClickedFreeRoll);
    else if (kind == RollType::Extra)
        ForceGoToAnimationState(S::ClickedExtraRoll);
    else
        ForceGoToAnimationState(side->GetCurrentRoll() == 0 ? S::ClickedForRegularFirstRoll
                                                            : S::ClickedRegular);
    PlayLockerRollAnimations(kind);
    side->StartRolls(false).Forget();
}

void RollButton::OnEnter(RollButtonState state) {
    if (state == S::ClickedForRegularFirstRoll || state == S::ClickedRegular) {
        StopCoinAnimation();
        // This roll is not counted yet, hence the minus one: with a maximum of 3 and a current
        // roll of 0, the indicator shows 2.
        if (auto* indicator = rollsIndicator.Get())
            indicator->UpdateView(RemainingRegularRolls() - 1);
    }
    // The text changes when a kind arrives or is used and otherwise stays. For regular clicks,
    // this also replaces the forced regular text that StopCoinAnimation has just set.
    switch (state) {
        case S::ClickedRegular:
        case S::ClickedExtraRoll:
        case S::GoToFreeRoll:
        case S::ClickedForRegularFirstRoll:
        case S::GoToAdRoll:
        case S::GoToExtraRoll:
        case S::ClickedAdRoll:
        case S::ClickedFreeRoll:
            UpdateButtonText(false);
            break;
        case S::GoToRegularRoll:
            UpdateButtonText(true);
            break;
        default:
            break;
    }
    ApplyLook(state);
    ShowBonusIcons(state);
    // The coroutine, not a clip, carries the button out of this state.
    if (state == S::ScoreRegularRoll)
        PlayCoinsThenScore().Forget();
}

void RollButton::OnClipEnd(RollButtonState state) {
    switch (state) {
        case S::ClickedAdRoll:
            // The dice must be thrown before the shared step below asks which kind comes next.
            PlayDiceAdRoll();
            [[fallthrough]];
        case S::Opening:
        case S::ClickedRegular:
        case S::ClickedExtraRoll:
        case S::ClickedForRegularFirstRoll:
        case S::ClickedFreeRoll:
            // Plays a transition if the kind has changed since it was last presented, and
            // otherwise goes straight to idle.
            ForceGoToAnimationState(RollTypeTransitionState(false));
            break;
        case S::Hint:
        case S::GoToFreeRoll:
        case S::GoToAdRoll:
        case S::GoToExtraRoll:
        case S::GoToRegularRoll:
            ForceGoToAnimationState(IdleState());
            break;
        case S::ClosingRegularRoll:
        case S::ClosingExtraRoll:
        case S::ClosingAdRoll:
        case S::ClosingFreeRoll:
            ForceGoToAnimationState(S::Hide);
            break;
        case S::ScoreFreeRoll:
        case S::ScoreAdRoll:
        case S::ScoreExtraRoll:
            // ScoreRegularRoll is missing here on purpose: PlayCoinsThenScore makes this call for
            // it once the coins are done.
            CallBackOnScore();
            break;
        default:
            break;
    }
}

void RollButton::OnGameStarted() {
    SetInteractable();
    ForceGoToAnimationState(S::Opening);
    UpdateButtonText(false);
    // The indicator counts regular rolls, so it is left alone when the match opens on a bonus
    // roll.
    if (NextKind() == RollType::Regular) {
        if (auto* indicator = rollsIndicator.Get())
            indicator->UpdateView(RemainingRegularRolls());
    }
}

void RollButton::OnGameEnded() {
    if (IsKind(lastRollType_))
        ForceGoToAnimationState(ClosingOf(lastRollType_));
}

void RollButton::OnBoxSaved() {
    SetInteractable();
    // Uses the kind on show, not NextKind, whose answer may already have moved on after the save.
    if (IsKind(lastRollType_))
        ForceGoToAnimationState(ScoreOf(lastRollType_));
}

void RollButton::CallBackOnScore() {
    // After the last box there is no next roll to present, so the button stays in its score state
    // until OnGameEnded closes it.
    if (GameController* controller = gameController.Get();
        controller != nullptr && controller->AllCombinaisonsAreSaved())
        return;
    UpdateButtonText(true);
    if (auto* indicator = rollsIndicator.Get())
        indicator->UpdateView(RemainingRegularRolls());
    // Forced, so that a new turn plays its transition even when the kind stays the same: Regular
    // after Regular gives GoToRegularRoll instead of an idle state.
    ForceGoToAnimationState(RollTypeTransitionState(true));
}

Engine::Task<void> RollButton::PlayCoinsThenScore() {
    const Engine::CancellationToken token = AliveToken();
    PlayerController* side = playerController.Get();
    RollsIndicator* indicator = rollsIndicator.Get();
    try {
        // The conditional yields a temporary copy of the list, kept alive by the reference, so
        // later saves don't alter it.
        const auto& saved = side != nullptr ? side->GetSavedCombinations() : std::vector<SavedCombination>{};
        const bool scored = !saved.empty() && saved.back().value.score > 0;
        // Coins are shown for regular rolls left untaken, and only if the last box scored. With a
        // maximum of 3 and a current roll of 1, the feedback is for 2 rolls; a box worth 0 gives
        // none.
        if (side != nullptr && indicator != nullptr && side->GetCurrentRoll() < side->GetMaxRegularRolls() &&
            scored) {
            co_await indicator->PlayUnusedRollCoinRewardFeedback(side->GetMaxRegularRolls() -
                                                                 side->GetCurrentRoll());
            // The coin feedback takes no token, so this wait is where a destroyed button is
            // noticed before the indicator is used again.
            co_await Engine::NextFrame(token);
            indicator->PlayRollsIndicatorElementIdleAnimations();
        } else {
            // Without coins, one frame still passes, so CallBackOnScore doesn't change the state
            // from inside OnEnter.
            co_await Engine::NextFrame(token);
        }
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    }
    // The state may have changed during the coins, for example to a closing one at the game's end.
    // Going on regardless would pull the button back out of it.
    if (machine_.Current() == S::ScoreRegularRoll)
        CallBackOnScore();
}

// Run when a regular roll is clicked, so coins still playing for the previous turn don't run on
// into the new roll.
void RollButton::StopCoinAnimation() {
    if (auto* indicator = rollsIndicator.Get()) {
        indicator->StopCoinAnimations();
        indicator->PlayRollsIndicatorElementIdleAnimations();
    }
    UpdateButtonText(true);
}

void RollButton::ApplyLook(RollButtonState state) {
    auto* image = background.Get();
    if (image == nullptr)
        return;
    if (state == S::Hide) {
        // Hide is done by colour alone: the image and the label turn clear, and the next state's
        // look restores both.
        image->color = Engine::Color::Clear();
        if (auto* text = label.Get())
            text->color = Engine::Color::Clear();
        return;
    }
    if (auto* text = label.Get())
        text->color = UiTheme::Ink();
    // The colour follows the kind last presented rather than the state, so it changes once
    // RollTypeTransitionState has stored a new kind.
    const RollType kind = IsKind(lastRollType_) ? lastRollType_ : RollType::Regular;
    image->color = interactable_ ? ColorOf(kind) : Engine::Color(0.35f, 0.42f, 0.46f, 1);
    if (state == S::Hint) {
        // a glow towards white, twice a second
        const float glow = 0.5f * (1.0f - static_cast<float>(std::cos(hintSeconds_ * 4.0 * M_PI)));
        // The glow swings between 0 and 1 and covers up to 60 % of the way to white: at its peak,
        // 0.25 s in, a channel of 0.5 becomes 0.8. The base colour is set afresh above, so the
        // glow doesn't build up from frame to frame.
        image->color = Engine::Color(image->color.r + (1 - image->color.r) * glow * 0.6f,
                                     image->color.g + (1 - image->color.g) * glow * 0.6f,
                                     image->color.b + (1 - image->color.b) * glow * 0.6f, image->color.a);
    } else {
        // Lets the next hint start from the plain colour.
        hintSeconds_ = 0;
    }
}

} // namespace Quorvanel::Zolto
