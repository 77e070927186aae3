/*
 * Turns a sector index into a signed wheel angle, runs that spin as a tween and then waits for the
 * view to close. The tween's callbacks settle a completion source, which is what resumes the
 * coroutine. Because the component or the wheel can be destroyed during a wait, the callbacks and
 * the coroutine go through weak references.
 */
#include "framework/widgets/WheelSelectorAnimator.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace Quorvanel::Common {

int WheelSelectorAnimator::FocusSelectionHash() {
    static const int hash = Engine::Animator::StringToHash("FocusSelection");
    return hash;
}

float WheelSelectorAnimator::GetAngleForSector(int sectorIndex) const {
    if (wheel == nullptr || sectorIndex < 0 || sectorIndex >= wheel->NSector()) {
        throw Engine::ArgumentOutOfRangeException(
            "Specified argument was out of the range of valid values. "
            "(Parameter 'sectorIndex')");
    }
    const float z = wheel->GetSectorAt(sectorIndex)->Owner().Transform().LocalEulerAngles().z;
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below, while 450 gives 90.
    const float wrapped = std::fmod(z, 360.0F);
    return wrapped < 0.0F ? wrapped + 360.0F : wrapped;
}

float WheelSelectorAnimator::GetFullAngle(int sectorIndex) const {
    const float angle = GetAngleForSector(sectorIndex);
    // With minTurn 3 and a sector at 90, counterclockwise gives 360 - 90 + 1080 = 1350 and
    // clockwise gives -1080 - 90 = -1170. Adding the sector's own 90 gives 1440 or -1080, both
    // whole turns.
    switch (rotateDirection) {
        case ClockDirection::Counterclockwise:
            return 360.0F - angle + static_cast<float>(minTurn) * 360.0F;
        case ClockDirection::Clockwise:
            return -static_cast<float>(minTurn) * 360.0F - angle;
    }
    throw Engine::NotImplementedException("rotateDirection not handled");
}

Engine::Task<bool> WheelSelectorAnimator::AnimToSelectedAsync(int sectorIndex,
                                                              Engine::CancellationToken cancellationToken) {
    if (isRotating) {
        throw Engine::InvalidOperationException("Is already rotating");
    }
    // Computed before the flag is set: it throws for a bad index or a null wheel, and isRotating
    // must then stay false.
    const float fullAngle = GetFullAngle(sectorIndex);
    isRotating = true;
    auto* selected = wheel->GetSectorAt(sectorIndex);
    if (focusedItemImage != nullptr && selected->Owner().ChildCount() > 0) {
        if (auto* icon = selected->Owner().GetChild(0)->GetComponent<Engine::Image>()) {
            focusedItemImage->sprite = icon->sprite;
        }
    }
    Engine::WeakRef<WheelSelectorAnimator> self(this);
    Engine::WeakRef<Engine::SceneObject> wheelObject(&wheel->Owner());
    Engine::TaskCompletionSource<bool> spun;
    auto tween = Engine::Tweens::ToEuler(
        [wheelObject] { return wheelObject ? wheelObject->Transform().LocalEulerAngles() : glm::vec3(0.0F); },
        [wheelObject](const glm::vec3& angles) {
            if (wheelObject) {
                wheelObject->Transform().SetLocalEulerAngles(angles);
            }
        },
        glm::vec3(0.0F, 0.0F, fullAngle), SPIN_DURATION, Engine::RotateMode::FastBeyond360);
    // The first of these two callbacks to run settles the source, and a later Try call changes
    // nothing.
    tween->OnComplete([spun]() mutable { spun.TrySetResult(true); });
    tween->OnKill([spun]() mutable { spun.TrySetCanceled(); });
    Engine::Tweens::Link(*tween, this);
    co_await spun.Task();
    if (!self) {
        co_return false;
    }
    // The flag covers only the spin, not the wait for closing below.
    isRotating = false;
    if (animator != nullptr) {
        animator->SetBool(FocusSelectionHash(), true);
    }
    while (true) {
        // Checked again on each pass, since the component may be destroyed during the delay.
        if (!self) {
            co_return false;
        }
        if (self->uiElementObj != nullptr && self->uiElementObj->CurrentState() == UIState::Closing) {
            co_return true;
        }
        co_await Engine::Delay(0.3, cancellationToken);
    }
}

} // namespace Quorvanel::Common
