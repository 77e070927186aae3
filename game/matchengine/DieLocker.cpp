/*
 * Moves the lock control between its looks by following the die. Lock changes, hover events and
 * bonus rolls request a state from the clip machine, while a click goes the other way: it asks the
 * owning side to toggle the lock, and the look changes when the die reports it. The Select and
 * BonusRoll clips end in whichever idle state the lock calls for at that moment.
 */
#include "game/matchengine/DieLocker.h"

#include "engine/core/Application.h"
#include "framework/tools/Log.h"
#include "game/matchengine/DeterministicDie.h"
#include "game/matchengine/PlayerController.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

using S = DiceButtonState;

bool DieLocker::CanExitState(DiceButtonState state) {
    if (state == S::Idle || state == S::IdleSelected)
        return true;
    // Select, BonusRoll, Hint and Hover answer false silently; the warning is for values outside
    // the enum.
    if (static_cast<int>(state) < 0 || static_cast<int>(state) > static_cast<int>(S::Hover)) {
        Common::Log::Warning(
            fmt::format("We didn't find the DiceButtonState {0}. Fallback to CanExitState false.",
                        static_cast<int>(state)));
    }
    return false;
}

void DieLocker::Awake() {
    machine_.SetClipLength(S::Select, CLIP_SECONDS);
    machine_.SetClipLength(S::BonusRoll, CLIP_SECONDS);
    machine_.OnClipEnd([this](S state) {
        // Forced, because CanExitState refuses to leave either clip by an ordinary request.
        if (state == S::Select || state == S::BonusRoll)
            ForceGoToAnimationState(IdleState());
    });
}

void DieLocker::Start() {
    if (DeterministicDie* target = die.Get()) {
        subscriptions_.push_back(
            target->OnLockStateChanged().Subscribe([this](DeterministicDie&) { UpdateView(); }));
        subscriptions_.push_back(target->OnHover().Subscribe([this] { TryToGoToAnimationState(S::Hover); }));
        subscriptions_.push_back(target->OnHoverEnded().Subscribe([this] {
            // Leaves the state alone when a lock or a roll has already replaced the hover look.
            if (machine_.Current() == S::Hover)
                ForceGoToAnimationState(IdleState());
        }));
    }
    const PlayerController* side = playerController.Get();
    if (auto* tap = lockIndicator.Get()) {
        tap->SetInteractable(side != nullptr && side->IsLocalPlayer());
        subscriptions_.push_back(tap->OnClick().Subscribe([this] {
            PlayerController* owner = playerController.Get();
            DeterministicDie* target = die.Get();
            if (owner != nullptr && target != nullptr && owner->IsLocalPlayer())
                owner->ToggleLock(*target);
        }));
    }
    UpdateView();
}

void DieLocker::Update() { machine_.Tick(Engine::Application::Instance().DeltaTime()); }

void DieLocker::OnDestroy() { subscriptions_.clear(); }

DiceButtonState DieLocker::IdleState() const {
    const DeterministicDie* target = die.Get();
    return target != nullptr && target->IsLocked() ? S::IdleSelected : S::Idle;
}

// Locking interrupts whatever is shown. Unlocking merely asks, so a Select clip still playing runs
// on and its end picks Idle through IdleState.
void DieLocker::UpdateView() {
    const DeterministicDie* target = die.Get();
    if (target != nullptr && target->IsLocked())
        ForceGoToAnimationState(S::Select);
    else
        TryToGoToAnimationState(S::Idle);
}

void DieLocker::PlayRollAnimationWithParticles(RollType rollType) {
    const DeterministicDie* target = die.Get();
    const bool locked = target != nullptr && target->IsLocked();
    // A locked die takes no part in the throw, so it keeps its idle look even on a bonus roll.
    if (!locked && (rollType == RollType::Extra || rollType == RollType::Ads))
        ForceGoToAnimationState(S::BonusRoll);
    else
        TryToGoToAnimationState(locked ? S::IdleSelected : S::Idle);
}

} // namespace Quorvanel::Zolto
