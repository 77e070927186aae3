#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/match/IDeterministicDie.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Quorvanel::Zolto {

// One die of a side. Its face is decided before it is thrown: a throw is a scale pop and a spin of
// one to three whole turns about each axis that ends exactly on the face's orientation. The die's
// Transform carries the orientation and the size (what the die's view draws); the rolling flag goes
// true when a throw starts and false when it lands, which raises OnRollEnd.
class DeterministicDie : public Engine::Component, public IDeterministicDie {
public:
    // Local Euler angles (degrees) that show each face, index 0 for face 1.
    static const std::array<std::vector<glm::vec3>, 6>& RotationMap();

    int forcedTargetValue = -1;
    float scaleForIdentity = 1.51f;
    float rotationDuration = 0.75f;
    float rotationDurationMaxExtra = 0.25f;
    float rotationScale = 0.8f;
    float firstRollRotationScaleDuration = 0.25f;
    float otherRollsRotationScaleDuration = 0.1f;
    float rotationScaleBackDuration = 0.25f;
    float firstRollInitialScale = 2.0f;
    float otherRollsInitialScale = 1.0f;

    Engine::EventSource<DeterministicDie&>& OnLockStateChanged() { return onLockStateChanged_; }
    Engine::EventSource<>& OnHover() { return onHover_; }
    Engine::EventSource<>& OnHoverEnded() { return onHoverEnded_; }
    Engine::EventSource<DeterministicDie&>& OnRollBegin() { return onRollBegin_; }
    Engine::EventSource<DeterministicDie&>& OnRollEnd() { return onRollEnd_; }

    // The animated throw to a face; none when the die is locked (nothing moves then).
    std::shared_ptr<Engine::Sequence> Roll(int face, int rollNumber);
    // The last throw again towards TargetValue, locked or not, without touching the rolling flag.
    std::shared_ptr<Engine::Sequence> ReplayRoll(int rollNumber);
    // Throws to forcedTargetValue, or to a random face when it is -1.
    std::shared_ptr<Engine::Sequence> Roll();
    // Shows the face at once at normal size; no notification.
    void SetImmedateTargetValue(int face);

    bool IsLocked() const override { return isLocked_; }
    int TargetValue() const override { return targetValue_; }
    int Value() const override { return value_; }
    bool SetLocked(bool locked, bool animate, const Common::Sound* pickSound) override;

    bool IsRolling() const { return isRolling_; }
    // Hides the die (scale 0) until its next throw or immediate face.
    void Hide();
    // After the delay (unless stopped meanwhile) the die straightens up and OnHover is raised.
    void StartHoverAnimation(float delaySeconds);
    void StopHoverAnimation();
    bool IsHovering() const { return hovering_; }

    float ScaleToMatchUI() const { return scaleToMatchUI_; }
    float OriginalRotationZ() const { return originalRotationZ_; }
    // The size relative to normal (1 at rest, 0 hidden).
    float RelativeScale() const;
    // How far the current spin is from its landing orientation, summed over the axes (0 at rest).
    float SpinDegrees() const;

    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Engine::Sequence> Throw(int face, int rollNumber, bool replay);
    void SetRolling(bool rolling);
    void SetEuler(const glm::vec3& euler);
    void SetScale(float scale);
    Engine::Task<void> HoverAfter(float delaySeconds, Engine::CancellationToken token);

    int targetValue_ = -1;
    int value_ = 5;
    bool isLocked_ = false;
    bool isRolling_ = false;
    bool hovering_ = false;
    float originalRotationZ_ = 0.0f;
    float scaleToMatchUI_ = 1.0f;
    glm::vec3 spinEuler_{0.0f};
    glm::vec3 landingEuler_{0.0f};
    std::optional<Engine::CancellationTokenSource> hoverSource_;
    Engine::Event<DeterministicDie&> onLockStateChanged_;
    Engine::Event<> onHover_;
    Engine::Event<> onHoverEnded_;
    Engine::Event<DeterministicDie&> onRollBegin_;
    Engine::Event<DeterministicDie&> onRollEnd_;
};

} // namespace Quorvanel::Zolto
