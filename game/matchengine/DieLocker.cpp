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
        if (state == S::Select || state == S::BonusRoll)
            ForceGoToAnimationState(IdleState());
    });
}

void DieLocker::Start() {
    if (DeterministicDie* target = die.Get()) {
        const auto lock = target->OnLockStateChanged.Subscribe([this](DeterministicDie&) { UpdateView(); });
        const auto hover = target->OnHover.Subscribe([this] { TryToGoToAnimationState(S::Hover); });
        const auto hoverEnded = target->OnHoverEnded.Subscribe([this] {
            if (machine_.Current() == S::Hover)
                ForceGoToAnimationState(IdleState());
        });
        detach_.push_back([this, target, lock, hover, hoverEnded] {
            if (!die)
                return;
            target->OnLockStateChanged.Unsubscribe(lock);
            target->OnHover.Unsubscribe(hover);
            target->OnHoverEnded.Unsubscribe(hoverEnded);
        });
    }
    const PlayerController* side = playerController.Get();
    if (auto* tap = lockIndicator.Get()) {
        tap->SetInteractable(side != nullptr && side->IsLocalPlayer());
        const auto click = tap->onClick.Subscribe([this] {
            PlayerController* owner = playerController.Get();
            DeterministicDie* target = die.Get();
            if (owner != nullptr && target != nullptr && owner->IsLocalPlayer())
                owner->ToggleLock(*target);
        });
        detach_.push_back([this, click] {
            if (auto* b = lockIndicator.Get())
                b->onClick.Unsubscribe(click);
        });
    }
    UpdateView();
}

void DieLocker::Update() { machine_.Tick(Engine::Application::Instance().DeltaTime()); }

void DieLocker::OnDestroy() {
    for (auto& detach : detach_)
        detach();
    detach_.clear();
}

DiceButtonState DieLocker::IdleState() const {
    const DeterministicDie* target = die.Get();
    return target != nullptr && target->IsLocked() ? S::IdleSelected : S::Idle;
}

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
    if (!locked && (rollType == RollType::Extra || rollType == RollType::Ads))
        ForceGoToAnimationState(S::BonusRoll);
    else
        TryToGoToAnimationState(locked ? S::IdleSelected : S::Idle);
}

} // namespace Quorvanel::Zolto
