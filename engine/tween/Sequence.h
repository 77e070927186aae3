#pragma once

#include "engine/tween/Tween.h"

#include <vector>

namespace Engine {

// A timeline of tweens and callbacks. Nested tweens are owned by the sequence and no longer
// updated by the library on their own; their delays are ignored.
class Sequence : public Tween {
public:
    Sequence();

    Sequence& Append(const TweenPtr& tween);
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float atPosition, const TweenPtr& tween);
    Sequence& Prepend(const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atPosition, TweenCallback callback);
    Sequence& JoinCallback(TweenCallback callback);

    size_t NestedCount() const { return tweens_.size(); }

protected:
    void Render(float eased, int completedLoops, float loopPosition) override;

private:
    struct Entry {
        float start;
        TweenPtr tween;
    };
    struct Callback {
        float at;
        TweenCallback callback;
    };

    bool Adopt(const TweenPtr& tween);
    void Shift(float seconds);
    void RecomputeDuration();

    std::vector<Entry> tweens_;
    std::vector<Callback> callbacks_;
    float lastAppendStart_ = 0.0f;
    float end_ = 0.0f;
    float renderedPosition_ = -1.0f;
};

} // namespace Engine
