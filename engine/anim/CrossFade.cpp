/*
 * Blends an object from its outgoing pose to an incoming clip, one channel per animated path and
 * property. Begin collects the channels and the values held at that moment; Apply then advances
 * the clock and writes each blended value until the duration has passed. An inactive fade has
 * weight 1 and writes nothing.
 */
#include "engine/anim/CrossFade.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Engine {

void CrossFade::Begin(SceneObject& root, AnimationClipPtr from, float fromTime, float fromSpeed,
                      AnimationClipPtr to, float duration) {
    Stop();
    if (!to || duration <= 0.0f)
        return;
    from_ = std::move(from);
    to_ = std::move(to);
    fromTime_ = fromTime;
    fromSpeed_ = fromSpeed;
    duration_ = duration;
    const auto channelOf = [&](const CurveBinding& binding) -> Channel& {
        // A property both clips animate shares one channel. The returned reference is used at
        // once, because the next new channel may move the vector.
        for (Channel& channel : channels_)
            if (channel.path == binding.path && channel.property == binding.property)
                return channel;
        Channel& channel = channels_.emplace_back();
        channel.path = binding.path;
        channel.property = binding.property;
        if (const SceneObject* target = ResolveAnimatedObject(root, binding.path))
            TryReadAnimatedProperty(*target, binding.property, channel.held);
        return channel;
    };
    if (from_)
        for (const CurveBinding& binding : from_->Curves())
            channelOf(binding).from = &binding.curve;
    for (const CurveBinding& binding : to_->Curves())
        channelOf(binding).to = &binding.curve;
}

float CrossFade::Weight() const {
    if (!Active())
        return 1.0f;
    return std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
}

void CrossFade::Apply(SceneObject& root, float toTime, float deltaSeconds) {
    if (!Active())
        return;
    elapsed_ += deltaSeconds;
    fromTime_ += deltaSeconds * fromSpeed_;
    const float weight = Weight();
    for (const Channel& channel : channels_) {
        SceneObject* target = ResolveAnimatedObject(root, channel.path);
        if (target == nullptr)
            continue;
        const float outgoing =
            channel.from ? channel.from->Evaluate(from_->LocalTime(fromTime_)) : channel.held;
        // A property only the outgoing clip animates blends back to its held value.
        const float incoming = channel.to ? channel.to->Evaluate(to_->LocalTime(toTime)) : channel.held;
        // From 2 to 6 at weight 0.25 gives 3. "active" cannot be in between, so it switches at one
        // half.
        const float value = channel.property == "active" ? (weight >= 0.5f ? incoming : outgoing)
                                                         : outgoing + (incoming - outgoing) * weight;
        ApplyAnimatedProperty(*target, channel.property, value);
    }
    // Stop clears the channels and releases the clips, so it has to follow the loop.
    if (elapsed_ >= duration_)
        Stop();
}

} // namespace Engine
