/*
 * Animates a die towards a face that is settled before the throw starts, so the motion never
 * decides the result. Awake has to run first, since it measures the scale and tilt that later
 * throws use. The roll methods all lead to Throw, which returns a sequence driving the die through
 * SetScale and SetEuler. targetValue_ changes when a throw is built, value_ only when it lands. A
 * delayed hover pose shares the same transform, so Throw and SetImmedateTargetValue end it first.
 */
#include "game/matchengine/DeterministicDie.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/sounds/Sound.h"
#include "framework/tools/ArrayExtensions.h"

#include <cmath>

namespace Quorvanel::Zolto {

namespace {

// A share of the die's resting scale, so the pop looks alike at every die size.
constexpr float LOCK_POP_SCALE = 0.8f;
constexpr float LOCK_POP_HALF_DURATION = 0.1f;

// std::fmod keeps the sign of its input, so negative results are shifted up: -90 becomes 270, and
// 450 becomes 90.
float WrapDegrees(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

// Faces index the rotation table as face - 1, so this check must come before each lookup with a
// face from outside.
void CheckFace(int face) {
    if (face < 1 || face > 6)
        throw Engine::ArgumentOutOfRangeException("A die face lies in 1 to 6");
}

} // namespace

// Entry face - 1 lists the orientations that show that face. Throw picks one at random and other
// methods take the first, so no list may be empty.
const std::array<std::vector<glm::vec3>, 6>& DeterministicDie::RotationMap() {
    static const std::array<std::vector<glm::vec3>, 6> map{{
        {{-90, 90, 0}},
        {{0, 180, -90}},
        {{180, 90, 90}},
        {{0, 90, -90}},
        {{0, 0, -90}},
        {{90, 270, 0}},
    }};
    return map;
}

void DeterministicDie::Awake() {
    SetEuler(RotationMap()[static_cast<std::size_t>(value_ - 1)].front());
    landingEuler_ = spinEuler_;
    // The parent's tilt is remembered here so that a first throw can put it back.
    if (Engine::SceneObject* parent = Owner().Parent())
        originalRotationZ_ = WrapDegrees(parent->Transform().LocalEulerAngles().z);
    if (auto* rect = GetComponent<Engine::RectTransform>(); rect != nullptr && scaleForIdentity > 0) {
        const float width = rect->Rect().width;
        // Turns the layout width into a scale: a width of 120 with scaleForIdentity 100 gives 1.2.
        if (width > 0)
            scaleToMatchUI_ = width / scaleForIdentity;
    }
    // The die stays invisible until a throw or SetImmedateTargetValue gives it a size.
    SetScale(0.0f);
}

void DeterministicDie::OnDestroy() {
    // HoverAfter touches the die after its wait, so the wait must be cancelled before the die
    // goes.
    if (hoverSource_)
        hoverSource_->Cancel();
    hoverSource_.reset();
    Engine::Tweens::Kill(this);
}

std::shared_ptr<Engine::Sequence> DeterministicDie::Roll(int face, int rollNumber) {
    return Throw(face, rollNumber, false);
}

std::shared_ptr<Engine::Sequence> DeterministicDie::ReplayRoll(int rollNumber) {
    // Repeats the last target, or the shown value if no target has been set yet.
    return Throw(targetValue_ >= 1 ? targetValue_ : value_, rollNumber, true);
}

std::shared_ptr<Engine::Sequence> DeterministicDie::Roll() {
    // The value -1 means no forced face. The upper bound of Range is exclusive, so 1 to 7 yields
    // faces 1 to 6. Roll number 0 makes this count as a later throw, not a first one.
    return Roll(forcedTargetValue == -1 ? Engine::Random::Range(1, 7) : forcedTargetValue, 0);
}

// Returns null for a locked die unless it is a replay, so callers must test the result. A hover
// ends even then.
std::shared_ptr<Engine::Sequence> DeterministicDie::Throw(int face, int rollNumber, bool replay) {
    CheckFace(face);
    StopHoverAnimation();
    if (!replay && isLocked_)
        return nullptr;
    // A replay starts like a first throw: old tweens are killed, and tilt, position and starting
    // scale are reset.
    const bool firstThrow = rollNumber == 1 || replay;
    if (firstThrow)
        Engine::Tweens::Kill(this);
    const float duration = rotationDuration + Engine::Random::Range(0.0f, rotationDurationMaxExtra);
    targetValue_ = face;
    const auto& orientations = RotationMap()[static_cast<std::size_t>(face - 1)];
    const glm::vec3 landing = orientations[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<int>(orientations.size())))];
    std::vector<int> turns{3, 2, 1};
    Common::ArrayExtensions::Shuffle(turns);
    float growDuration = otherRollsRotationScaleDuration;
    if (firstThrow) {
        if (Engine::SceneObject* parent = Owner().Parent())
            parent->Transform().SetLocalEulerAngles({0, 0, originalRotationZ_});
        Transform().SetLocalPosition({0, 0, 0});
        SetScale(scaleToMatchUI_ * firstRollInitialScale);
        growDuration = firstRollRotationScaleDuration;
    } else {
        SetScale(scaleToMatchUI_ * otherRollsInitialScale);
    }
    landingEuler_ = landing;
    // Each axis gets 3, 2 or 1 extra whole turns in random order, which leave the final pose
    // unchanged. A landing of (0, 90, -90) with turns 1, 3, 2 ends at (360, 1170, 630).
    const glm::vec3 spinEnd = landing + 360.0f * glm::vec3(turns[0], turns[1], turns[2]);
    auto scaleGetter = [this] { return Transform().LocalScale().x; };
    auto scaleSetter = [this](const float& scale) { SetScale(scale); };

    auto sequence = Engine::Tweens::CreateSequence();
    sequence->SetTarget(this);
    Engine::Tweens::Link(*sequence, this);
    sequence->Join(
        Engine::Tweens::To<float>(scaleGetter, scaleSetter, scaleToMatchUI_ * rotationScale, growDuration));
    auto back = Engine::Tweens::CreateSequence();
    // The wait makes the shrinking end together with the spin; the max covers a spin shorter than
    // the shrinking.
    back->AppendInterval(std::max(0.0f, duration - rotationScaleBackDuration));
    back->Append(
        Engine::Tweens::To<float>(scaleGetter, scaleSetter, scaleToMatchUI_, rotationScaleBackDuration));
    sequence->Join(back);
    // FastBeyond360 makes the tween run through the full turns instead of taking the shortest way.
    auto spin = Engine::Tweens::ToEuler([this] { return spinEuler_; },
                                        [this](const glm::vec3& euler) { SetEuler(euler); }, spinEnd,
                                        duration, Engine::RotateMode::FastBeyond360);
    spin->SetEase(Engine::Ease::InOutCubic);
    sequence->Join(spin);
    // A replay raises no roll events, so listeners do not take it for a new roll.
    if (!replay)
        sequence->OnStart([this] { SetRolling(true); });
    sequence->OnComplete([this, face, landing, replay] {
        value_ = face;
        // Drops the extra turns without a visible change, which brings SpinDegrees back to 0.
        SetEuler(landing);
        if (!replay)
            SetRolling(false);
    });
    return sequence;
}

// Shows a face at once, without spin or roll events, always in the first orientation listed for
// it.
void DeterministicDie::SetImmedateTargetValue(int face) {
    CheckFace(face);
    StopHoverAnimation();
    value_ = targetValue_ = face;
    Transform().SetLocalPosition({0, 0, 0});
    landingEuler_ = RotationMap()[static_cast<std::size_t>(face - 1)].front();
    SetEuler(landingEuler_);
    SetScale(scaleToMatchUI_);
}

bool DeterministicDie::SetLocked(bool locked, bool animate, const Common::Sound* pickSound) {
    // Setting the present state again raises no event and plays no sound; the result tells the
    // caller whether anything changed.
    if (isLocked_ == locked)
        return false;
    isLocked_ = locked;
    onLockStateChanged_.Invoke(*this);
    if (animate) {
        auto getter = [this] { return Transform().LocalScale().x; };
        auto setter = [this](const float& scale) { SetScale(scale); };
        auto pop = Engine::Tweens::CreateSequence();
        pop->SetTarget(this);
        Engine::Tweens::Link(*pop, this);
        pop->Append(Engine::Tweens::To<float>(getter, setter, LOCK_POP_SCALE * scaleToMatchUI_,
                                              LOCK_POP_HALF_DURATION));
        auto back = Engine::Tweens::To<float>(getter, setter, scaleToMatchUI_, LOCK_POP_HALF_DURATION);
        back->SetEase(Engine::Ease::OutBack);
        pop->Append(back);
    }
    if (pickSound != nullptr)
        pickSound->Play();
    return true;
}

void DeterministicDie::Hide() { SetScale(0.0f); }

void DeterministicDie::StartHoverAnimation(float delaySeconds) {
    // A new request replaces a pending one: the old wait is cancelled and a fresh source made,
    // since a cancelled one cannot serve again.
    if (hoverSource_)
        hoverSource_->Cancel();
    hoverSource_.emplace();
    HoverAfter(delaySeconds, hoverSource_->Token()).Forget();
}

Engine::Task<void> DeterministicDie::HoverAfter(float delaySeconds, Engine::CancellationToken token) {
    try {
        co_await Engine::Delay(delaySeconds, token);
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    }
    // not cancelled: the die is still alive (its destruction cancels the source)
    Transform().SetLocalPosition({0, 0, 0});
    SetEuler({0, 0, 0});
    // Making the neutral pose the landing pose as well keeps SpinDegrees at 0 while hovering.
    landingEuler_ = spinEuler_;
    hovering_ = true;
    onHover_.Invoke();
}

void DeterministicDie::StopHoverAnimation() {
    if (hoverSource_)
        hoverSource_->Cancel();
    hoverSource_.reset();
    hovering_ = false;
    // Raised on every call, even when no hover was running, so handlers must cope with repeats.
    onHoverEnded_.Invoke();
}

// 1 means the resting size; 0 is returned when there is no positive scale to divide by.
float DeterministicDie::RelativeScale() const {
    return scaleToMatchUI_ > 0 ? Transform().LocalScale().x / scaleToMatchUI_ : 0.0f;
}

// A signed sum over the axes, so opposite differences cancel out. At the end of a spin it reaches
// 6 turns, or 2160, before the landing resets it to 0.
float DeterministicDie::SpinDegrees() const {
    const glm::vec3 left = spinEuler_ - landingEuler_;
    return left.x + left.y + left.z;
}

void DeterministicDie::SetRolling(bool rolling) {
    // Repeated calls with the same state are ignored, so begin and end events alternate.
    if (isRolling_ == rolling)
        return;
    isRolling_ = rolling;
    if (rolling) {
        onRollBegin_.Invoke(*this);
    } else {
        onRollEnd_.Invoke(*this);
    }
}

void DeterministicDie::SetEuler(const glm::vec3& euler) {
    // The angles are kept here as given, because the spin tween reads its start from this field
    // and the transform may not return turns beyond 360.
    spinEuler_ = euler;
    Transform().SetLocalEulerAngles(euler);
}

void DeterministicDie::SetScale(float scale) { Transform().SetLocalScale({scale, scale, scale}); }

} // namespace Quorvanel::Zolto
