/*
 * Puts a clip's curve values onto a tree of scene objects and sends the clip's timed events.
 * Sampling brings the time onto the clip's timeline, finds each binding's object from the root and
 * offers the value first to "active", then to the transform, then to the components in order,
 * until one takes it. Reading follows the same order, so a name is looked up in the same places as
 * when it is written. Events are separate from sampling: the caller passes both ends of a time
 * step, not wrapped, and has to call both.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/IAnimatable.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <any>
#include <cmath>

namespace Engine {
namespace {

// Gives 0, 1 or 2 for a name made of the prefix, a dot and x, y or z, and -1 for all else.
// "localScale.y" has 12 characters, the prefix 10 plus 2, with the dot at index 10, so it gives 1.
// The length is compared first, which keeps the later character reads in range.
int AxisIndex(std::string_view property, std::string_view prefix) {
    if (property.size() != prefix.size() + 2 || property.substr(0, prefix.size()) != prefix ||
        property[prefix.size()] != '.')
        return -1;
    switch (property.back()) {
        case 'x':
            return 0;
        case 'y':
            return 1;
        case 'z':
            return 2;
        default:
            return -1;
    }
}

bool ApplyTransformProperty(SceneObject& target, std::string_view property, float value) {
    auto& transform = target.Transform();
    if (int axis = AxisIndex(property, "localPosition"); axis >= 0) {
        // The whole vector is read, one axis changed and the vector written back, so separate
        // curves for x and y don't wipe out each other's values.
        glm::vec3 p = transform.LocalPosition();
        p[axis] = value;
        transform.SetLocalPosition(p);
        return true;
    }
    if (property == "localScale") {
        transform.SetLocalScale(glm::vec3(value));
        return true;
    }
    if (int axis = AxisIndex(property, "localScale"); axis >= 0) {
        glm::vec3 s = transform.LocalScale();
        s[axis] = value;
        transform.SetLocalScale(s);
        return true;
    }
    if (int axis = AxisIndex(property, "localEulerAngles"); axis >= 0) {
        glm::vec3 e = transform.LocalEulerAngles();
        e[axis] = value;
        transform.SetLocalEulerAngles(e);
        return true;
    }
    return false;
}

bool ReadTransformProperty(const SceneObject& target, std::string_view property, float& value) {
    const auto& transform = target.Transform();
    if (int axis = AxisIndex(property, "localPosition"); axis >= 0) {
        value = transform.LocalPosition()[axis];
        return true;
    }
    if (property == "localScale") {
        // The single value stands for all axes but is read from x alone. A scale of (2, 1, 1)
        // reads as 2, and writing that back gives (2, 2, 2).
        value = transform.LocalScale().x;
        return true;
    }
    if (int axis = AxisIndex(property, "localScale"); axis >= 0) {
        value = transform.LocalScale()[axis];
        return true;
    }
    if (int axis = AxisIndex(property, "localEulerAngles"); axis >= 0) {
        value = transform.LocalEulerAngles()[axis];
        return true;
    }
    return false;
}

} // namespace

SceneObject* ResolveAnimatedObject(SceneObject& root, const std::string& path) {
    return path.empty() ? &root : root.FindChild(path);
}

bool TryReadAnimatedProperty(const SceneObject& target, const std::string& property, float& value) {
    if (property == "active") {
        value = target.ActiveSelf() ? 1.0f : 0.0f;
        return true;
    }
    if (ReadTransformProperty(target, property, value))
        return true;
    for (const Component* component : target.GetComponents<Component>()) {
        if (const auto* animatable = dynamic_cast<const IAnimatable*>(component)) {
            if (animatable->TryGetAnimatedProperty(property, value))
                return true;
        }
    }
    return false;
}

bool ApplyAnimatedProperty(SceneObject& target, const std::string& property, float value) {
    if (property == "active") {
        // A curve is continuous, so the flag flips at a threshold: 0.5 itself still counts as
        // inactive.
        const bool active = value > 0.5f;
        // Sampling happens every frame, so SetActive is called only when the state really changes.
        if (target.ActiveSelf() != active)
            target.SetActive(active);
        return true;
    }
    if (ApplyTransformProperty(target, property, value))
        return true;
    // The first component that accepts the name ends the search, so when two components know the
    // same property, the earlier one gets the value.
    for (Component* component : target.GetComponents<Component>()) {
        if (auto* animatable = dynamic_cast<IAnimatable*>(component)) {
            if (animatable->SetAnimatedProperty(property, value))
                return true;
        }
    }
    return false;
}

// Bindings are not merged: two curves for the same path and property are both applied by Sample,
// and the later one wins.
AnimationClip& AnimationClip::AddCurve(std::string path, std::string property, AnimationCurve curve) {
    curves_.push_back({std::move(path), std::move(property), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    events_.push_back(std::move(event));
    return *this;
}

// With a length of 2, time 5 becomes 1 when looping and 2 when not. A looping clip at exactly 2 is
// back at 0. A looping clip without length takes the second branch, as fmod by zero would give
// NaN.
float AnimationClip::LocalTime(float time) const {
    if (loop_ && length_ > 0.0f)
        return std::fmod(time, length_);
    return std::min(time, length_);
}

void AnimationClip::Sample(SceneObject& root, float time) const {
    time = LocalTime(time);
    for (const auto& binding : curves_) {
        // A binding whose object is missing is skipped, and the others still apply. A property
        // that nothing takes is ignored as well.
        if (SceneObject* target = ResolveAnimatedObject(root, binding.path))
            ApplyAnimatedProperty(*target, binding.property, binding.curve.Evaluate(time));
    }
}

// The interval is open at its start, so steps that follow one another, such as (0, 0.1] and (0.1,
// 0.2], send an event at 0.1 just once. An event at the very start of a state needs includeFrom on
// the first step.
void AnimationClip::FireEvents(SceneObject& root, float from, float to, bool includeFrom) const {
    if (events_.empty() || to < from)
        return;
    auto fire = [&](const AnimationEvent& event) {
        // One argument is sent: the string if it isn't empty, else the integer if it isn't zero,
        // else the float. An integer of 0 thus arrives as a float, which the receiver of the
        // std::any has to expect.
        std::any argument;
        if (!event.stringParameter.empty())
            argument = event.stringParameter;
        else if (event.intParameter != 0)
            argument = event.intParameter;
        else
            argument = event.floatParameter;
        root.SendMessage(event.functionName, argument);
    };
    if (!loop_ || length_ <= 0.0f) {
        for (const auto& event : events_) {
            if ((event.time > from || (includeFrom && event.time >= from)) && event.time <= to)
                fire(event);
        }
        return;
    }
    // a looping clip: walk the loops crossed by (from, to]
    const double startLoop = std::floor(from / length_);
    const double endLoop = std::floor(to / length_);
    // With length 1, an event at 0.25 and a step from 0.9 to 2.3, loops 0 to 2 are visited: 0.25
    // is too early, while 1.25 and 2.25 are sent. Inside a loop, events go out in the order they
    // were added, not by time.
    for (double loop = startLoop; loop <= endLoop; ++loop) {
        for (const auto& event : events_) {
            const double at = loop * length_ + event.time;
            if ((at > from || (includeFrom && at >= from)) && at <= to)
                fire(event);
        }
    }
}

} // namespace Engine
