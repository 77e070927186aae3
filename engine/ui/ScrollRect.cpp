/*
 * Scrolls by moving the content's anchored position in answer to drags, the wheel and time. Each
 * of these works out a position, has CalculateOffset measure how far the content would leave the
 * view uncovered, and hands the result to SetContentAnchoredPosition, which holds back disabled
 * axes. A drag records its start in OnBeginDrag, and OnDrag measures from there. Step runs once
 * per LateUpdate: it measures the velocity during a drag, coasts or springs back after it, and
 * reports movement to the listeners.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

// Turns the distance pulled past the edge into the smaller one shown, with the same sign and less
// than the view size. For a view of 100 pulled by 100 it is (1 - 1 / 1.55) * 100, about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f)
        return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// Moves current towards target like a critically damped spring. velocity is both input and output,
// so the caller has to keep it between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below valid when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap approximation of e to the power of -x.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step has gone past the target from either side. Going from 0 to 10 with an
    // output of 10.2, it lands on 10 and the velocity becomes zero.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / std::max(deltaTime, 1e-6f);
    }
    return output;
}

} // namespace

// Falls back to the owner's own rectangle, and can still be null, so callers check it.
RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get())
        return v;
    return Owner().GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* view = Viewport();
    if (!view)
        return {};
    const UIRect r = view->Rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* content = content_.Get();
    const RectTransform* view = Viewport();
    if (!content || !view)
        return {};
    // Starts inverted so that the first corner replaces both ends. The corners are brought into
    // the viewport's space, where ViewBounds is measured too, so the two boxes can be compared.
    Bounds b{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (const glm::vec2& corner : content->GetWorldCorners()) {
        const glm::vec2 local = view->InverseTransformPoint(corner);
        b.min = glm::min(b.min, local);
        b.max = glm::max(b.max, local);
    }
    // content smaller than the view keeps its pivot in place
    const Bounds viewBounds = ViewBounds();
    // The box is widened to at least the view's size. With a view of 100, content of 60 and pivot
    // 1, all 40 units of excess go to the min side, so the max edges are held together.
    const glm::vec2 excess = viewBounds.Size() - b.Size();
    const glm::vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0.0f) {
            b.min[axis] -= excess[axis] * pivot[axis];
            b.max[axis] += excess[axis] * (1.0f - pivot[axis]);
        }
    }
    return b;
}

// Returns the correction that brings the content back over the view after a move by delta, or zero
// when none is needed. It is in viewport units and callers add it to the anchored position as it
// is, so one unit has to mean the same in both.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted)
        return offset;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis])
            continue;
        const float min = content.min[axis] + delta[axis];
        const float max = content.max[axis] + delta[axis];
        // With the view at 0 to 100 and content at 0 to 300, a delta of 20 puts min at 20 and
        // gives -20. The small margin keeps rounding from counting as a gap.
        if (min > view.min[axis] + 0.001f)
            offset[axis] = view.min[axis] - min;
        else if (max < view.max[axis] - 0.001f)
            offset[axis] = view.max[axis] - max;
    }
    return offset;
}

// 0 means the min edges meet and 1 the max edges. A view of 0 to 100 over content of -50 to 250
// gives 50 / 200 = 0.25.
float ScrollRect::NormalizedOnAxis(int axis) const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float range = content.Size()[axis] - view.Size()[axis];
    // Nothing is hidden, so there is no range to divide by and the answer is one end or the other.
    if (range <= 0.0f)
        return view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
    return (view.min[axis] - content.min[axis]) / range;
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content)
        return;
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    // The reverse of NormalizedOnAxis: with 200 units hidden and the view starting at 0, a value
    // of 0.25 asks for a content min of -50. The value is not clamped.
    const float desiredMin = view.min[axis] - value * hidden;
    const float offset = desiredMin - bounds.min[axis];
    glm::vec2 position = content->AnchoredPosition();
    if (std::abs(offset) > 0.001f) {
        position[axis] += offset;
        SetContentAnchoredPosition(position);
        // Otherwise leftover speed would carry the content away from the place just set.
        velocity_[axis] = 0.0f;
    }
}

void ScrollRect::SetNormalizedPosition(glm::vec2 v) {
    SetNormalizedOnAxis(v.x, 0);
    SetNormalizedOnAxis(v.y, 1);
}

// Drag, wheel and Step all write through here, so an axis that is switched off keeps its present
// value whatever they worked out.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* content = content_.Get();
    if (!content)
        return;
    const glm::vec2 current = content->AnchoredPosition();
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    if (position != current)
        content->SetAnchoredPosition(position);
}

// Stops any coasting before it is known whether a drag will follow.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = Viewport();
    if (!IsActiveAndEnabled() || !view || !content_)
        return;
    // from the press point, so the content stays under the finger despite the drag threshold
    pointerStartLocal_ = view->InverseTransformPoint(data.pressPosition);
    contentStart_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = Viewport();
    RectTransform* content = content_.Get();
    if (!dragging_ || !IsActiveAndEnabled() || !view || !content)
        return;
    const glm::vec2 local = view->InverseTransformPoint(data.position);
    // Measured from the start of the drag and not from the last event, so the rubber effect below
    // does not build up from one event to the next.
    glm::vec2 position = contentStart_ + (local - pointerStartLocal_);
    // The bounds are those of the content where it is now, so the offset needs the move from there
    // and not from the start.
    const glm::vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    // The offset has already put the content on the edge; this lets part of the pull back out.
    // Pulled 100 past the edge of a view of 100, it shows about 35.5 past it.
    if (movementType == MovementType::Elastic) {
        const glm::vec2 viewSize = ViewBounds().Size();
        if (offset.x != 0.0f)
            position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0.0f)
            position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

// The velocity is kept, and Step coasts on it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* content = content_.Get();
    if (!IsActiveAndEnabled() || !content)
        return;
    glm::vec2 delta = data.scrollDelta;
    delta.y *= -1.0f;
    if (vertical && !horizontal) {
        // With a single scroll axis the larger of the two wheel movements drives it, so a sideways
        // wheel also scrolls a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y))
            delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x))
            delta.x = delta.y;
        delta.y = 0.0f;
    }
    glm::vec2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    // Only Clamped is held at the edge here. Elastic content may go past it and is pulled back by
    // Step.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() { Step(static_cast<float>(Application::Instance().UnscaledDeltaTime())); }

void ScrollRect::Step(float dt) {
    RectTransform* content = content_.Get();
    // dt divides the distance moved further down, so a frame without time is skipped.
    if (!content || dt <= 0.0f)
        return;
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    // While a drag is on, OnDrag alone places the content.
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Past an edge the spring replaces coasting on that axis, taking over its velocity.
            // The target is the current position plus the offset, which is the edge itself.
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::abs(speed) < 1.0f)
                    speed = 0.0f;
                velocity_[axis] = speed;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, whatever the frame
                // rate: at 0.135, half a second leaves about 0.37 of it. Speeds below 1 are then
                // cut to zero so that the motion ends.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1.0f)
                    velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && hasPrevious_) {
        const glm::vec2 newVelocity = (content->AnchoredPosition() - previousPosition_) / dt;
        // Moves part of the way to the speed just measured, which evens out jerky input: a frame
        // of 0.02 s takes over 20% of the difference, and one of 0.1 s or more all of it.
        velocity_ = velocity_ + (newVelocity - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    const glm::vec2 now = content->AnchoredPosition();
    // Compares with the last Step, so a move made by any other code in between is reported too.
    // The first Step only records the position.
    if (hasPrevious_ && now != previousPosition_)
        onValueChanged_.Invoke(NormalizedPosition());
    previousPosition_ = now;
    hasPrevious_ = true;
}

} // namespace Engine
