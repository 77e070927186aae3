#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/CrossFade.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// How to play a clip: the cross-fade from the pose shown (seconds; 0 switches at once), the speed and
// where to start.
struct ClipTransition {
    AnimationClipPtr clip;
    float fadeDuration = 0.0f;
    float speed = 1.0f;
    float normalizedStartTime = 0.0f;

    float MaximumDuration() const {
        return clip ? clip->Length() / (speed != 0.0f ? std::abs(speed) : 1.0f) : 0.0f;
    }
};

// One played clip: its time and end notification.
class ClipState {
public:
    explicit ClipState(AnimationClipPtr clip) : clip_(std::move(clip)) {}

    const AnimationClipPtr& Clip() const { return clip_; }
    float Time() const { return time_; }
    float Length() const { return clip_ ? clip_->Length() : 0.0f; }
    float NormalizedTime() const { return Length() > 0.0f ? time_ / Length() : 1.0f; }
    bool IsPlaying() const { return playing_; }
    bool HasEnded() const { return ended_; }
    float speed = 1.0f;

    // Called once when a non-looping clip reaches its end and its fade-in is over (or at each loop's end
    // when looping).
    std::function<void()> onEnd;
    // Completes when onEnd would be called; cancelled when the clip is stopped or replaced first.
    Task<void> WaitEnd();

private:
    friend class ClipPlayer;
    void Finish(bool reachedEnd);

    AnimationClipPtr clip_;
    float time_ = 0.0f;
    bool playing_ = true;
    bool ended_ = false;
    bool fresh_ = true;
    std::shared_ptr<TaskCompletionSource<void>> endSource_;
};

using ClipStatePtr = std::shared_ptr<ClipState>;

class Animator;

// Plays clips directly on its object, one per layer, over the animator controller (which it
// pauses while a clip plays and hands control back to on ReturnToController). A clip played with a
// fade blends in from the pose shown (the previous clip playing on, see CrossFade); without one it
// shows its first frame at once.
class ClipPlayer : public Component {
public:
    ClipStatePtr Play(AnimationClipPtr clip, int layer = 0);
    ClipStatePtr Play(const ClipTransition& transition, int layer = 0);
    // Play with a fade of `seconds`.
    ClipStatePtr CrossFade(AnimationClipPtr clip, float seconds, int layer = 0);
    void Stop(int layer = -1); // -1: every layer
    void ReturnToController();
    // Shows the current pose now, without advancing.
    void Evaluate();

    ClipStatePtr CurrentState(int layer = 0) const;
    bool IsPlaying(int layer = 0) const;
    // Whether the layer still blends its clip in.
    bool IsFading(int layer = 0) const;
    int PlayingCount(int layer = 0) const { return IsPlaying(layer) ? 1 : 0; }

    void Advance(float deltaSeconds);
    void Update() override;
    void OnDestroy() override;

private:
    void PauseController(bool pause);

    std::vector<ClipStatePtr> layers_;
    std::vector<Engine::CrossFade> fades_; // by layer
};

} // namespace Engine
