#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "framework/ui/AnimatedUIElement.h"
#include "framework/widgets/ClockDirection.h"
#include "framework/widgets/IRandomSelectorAnimator.h"
#include "framework/widgets/UIAnnulusSectorWheel.h"

namespace Quorvanel::Common {

// Spins the wheel so that the selected sector ends at angle 0 after at least minTurn full turns,
// then focuses it; the task completes when the view starts to close. One spin at a time.
class WheelSelectorAnimator : public Engine::Component, public IRandomSelectorAnimator {
public:
    static int FocusSelectionHash();

    AnimatedUIElement* uiElementObj = nullptr;
    Engine::Image* focusedItemImage = nullptr;
    Engine::Animator* animator = nullptr;
    UIAnnulusSectorWheel* wheel = nullptr;
    ClockDirection rotateDirection = ClockDirection::Clockwise;
    int minTurn = 3;
    bool isRotating = false;

    AnimatedUIElement* UIElement() const { return uiElementObj; }
    Engine::Task<bool> AnimToSelectedAsync(int sectorIndex,
                                           Engine::CancellationToken cancellationToken) override;
    float GetAngleForSector(int sectorIndex) const;
    float GetFullAngle(int sectorIndex) const;
    // Seconds the spin lasts.
    static constexpr float SPIN_DURATION = 4.0F;
};

} // namespace Quorvanel::Common
