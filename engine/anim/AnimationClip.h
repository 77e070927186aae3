#pragma once

#include "engine/anim/AnimationCurve.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

// A call made by a clip at a time of its timeline: the message `functionName` is sent to the
// components of the animated object (SceneObject::SendMessage) with the parameter as argument.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

// One animated property: `path` names the object from the animated root ("" = the root itself,
// "Panel/Title" a descendant); `property` is a transform property ("localPosition.x",
// "localScale.y", "localScale" for all axes, "localEulerAngles.z"), "active", or a property of a
// component that implements IAnimatable ("alpha", "color.a", "anchoredPosition.x", "fillAmount").
struct CurveBinding {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

// Clip data: duration, curves and events.
class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop = false)
        : name_(std::move(name)), length_(length), loop_(loop) {}

    AnimationClip& AddCurve(std::string path, std::string property, AnimationCurve curve);
    AnimationClip& AddEvent(AnimationEvent event);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    bool IsLooping() const { return loop_; }
    const std::vector<CurveBinding>& Curves() const { return curves_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }

    // The time on the clip's own timeline: clamped to its length, or wrapped when looping.
    float LocalTime(float time) const;
    // Writes every curve's value at `time` (clamped, or wrapped when looping) onto root's tree.
    void Sample(SceneObject& root, float time) const;
    // Sends the events whose time lies in (from, to] (and at `from` too when includeFrom) of
    // the clip's own timeline; a looping clip repeats its events every loop.
    void FireEvents(SceneObject& root, float from, float to, bool includeFrom) const;

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<CurveBinding> curves_;
    std::vector<AnimationEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// Writes one animated value onto an object; false when nothing takes the property.
bool ApplyAnimatedProperty(SceneObject& target, const std::string& property, float value);
// Reads the value an animated property shows now ("active" reads 1 or 0); false when nothing has it.
bool TryReadAnimatedProperty(const SceneObject& target, const std::string& property, float& value);
// The object a binding's path names under `root` ("" is the root itself); none when it is missing.
SceneObject* ResolveAnimatedObject(SceneObject& root, const std::string& path);

} // namespace Engine
