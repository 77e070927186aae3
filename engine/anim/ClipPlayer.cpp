/*
 * Plays one clip per layer straight onto the owning object, with its Animator disabled from the
 * first Play until ReturnToController. Play replaces the layer's state and either starts a fade or
 * samples the clip at once; each Update then moves the time, writes the pose, fires clip events
 * and reports the end. layers_ and fades_ are parallel, so they must be resized and cleared
 * together.
 */
#include "engine/anim/ClipPlayer.h"

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace Engine {

// The source is made on first demand, so a state nobody waits for costs nothing. If the clip has
// already ended or been stopped, the task is settled here, since no later Finish may come to do
// it.
Task<void> ClipState::WaitEnd() {
    if (!endSource_)
        endSource_ = std::make_shared<TaskCompletionSource<void>>();
    if (ended_)
        endSource_->TrySetResult();
    else if (!playing_)
        endSource_->TrySetCanceled();
    return endSource_->Task();
}

// ended_ is set even when nobody waits, so that a later WaitEnd can tell a finished clip from a
// stopped one.
void ClipState::Finish(bool reachedEnd) {
    if (reachedEnd)
        ended_ = true;
    if (!endSource_)
        return;
    if (reachedEnd)
        endSource_->TrySetResult();
    else
        endSource_->TrySetCanceled();
}

ClipStatePtr ClipPlayer::Play(AnimationClipPtr clip, int layer) {
    ClipTransition transition;
    transition.clip = std::move(clip);
    return Play(transition, layer);
}

ClipStatePtr ClipPlayer::Play(const ClipTransition& transition, int layer) {
    if (layer < 0)
        layer = 0;
    if (static_cast<int>(layers_.size()) <= layer) {
        layers_.resize(layer + 1);
        fades_.resize(layer + 1);
    }
    const ClipStatePtr previous = layers_[layer];
    if (previous) {
        // The replaced state may still be held by callers; this stops it and cancels its waiters
        // before the new one takes the layer.
        previous->playing_ = false;
        previous->Finish(false);
    }
    auto state = std::make_shared<ClipState>(transition.clip);
    state->speed = transition.speed;
    // A start of 0.5 in a 2 second clip gives 1 second; without a clip the length, and so the
    // time, is 0.
    state->time_ = transition.normalizedStartTime * state->Length();
    layers_[layer] = state;
    PauseController(true);
    // a fade that breaks into another starts from the blend shown, not from either clip
    Engine::CrossFade& fade = fades_[layer];
    // Must be read before Begin, which resets the fade. With no outgoing clip, Begin blends from
    // the values the object shows now.
    const bool fromClip = previous && !fade.Active();
    fade.Begin(Owner(), fromClip ? previous->clip_ : nullptr, fromClip ? previous->time_ : 0.0f,
               fromClip ? previous->speed : 0.0f, state->clip_, transition.fadeDuration);
    if (state->clip_ && !fade.Active())
        state->clip_->Sample(Owner(), state->time_);
    return state;
}

ClipStatePtr ClipPlayer::CrossFade(AnimationClipPtr clip, float seconds, int layer) {
    ClipTransition transition;
    transition.clip = std::move(clip);
    transition.fadeDuration = seconds;
    return Play(transition, layer);
}

// Leaves the Animator disabled; only ReturnToController enables it again.
void ClipPlayer::Stop(int layer) {
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        if (layer >= 0 && l != layer)
            continue;
        if (auto state = layers_[l]) {
            state->playing_ = false;
            state->Finish(false);
        }
        layers_[l] = nullptr;
        fades_[l].Stop();
    }
}

void ClipPlayer::ReturnToController() {
    Stop();
    PauseController(false);
}

void ClipPlayer::PauseController(bool pause) {
    if (auto* animator = Owner().GetComponent<Animator>())
        animator->SetEnabled(!pause);
}

void ClipPlayer::Evaluate() {
    for (size_t l = 0; l < layers_.size(); ++l) {
        const ClipStatePtr& state = layers_[l];
        // A step of 0 seconds redraws the blend without moving its weight.
        if (fades_[l].Active() && state)
            fades_[l].Apply(Owner(), state->time_, 0.0f);
        else if (state && state->clip_)
            state->clip_->Sample(Owner(), state->time_);
    }
}

ClipStatePtr ClipPlayer::CurrentState(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) ? layers_[layer] : nullptr;
}

bool ClipPlayer::IsPlaying(int layer) const {
    auto state = CurrentState(layer);
    return state && state->IsPlaying();
}

bool ClipPlayer::IsFading(int layer) const {
    return layer >= 0 && layer < static_cast<int>(fades_.size()) && fades_[layer].Active();
}

void ClipPlayer::Advance(float deltaSeconds) {
    for (size_t l = 0; l < layers_.size(); ++l) {
        // A copy, not a reference: an event or onEnd handler may replace the layer's state, and
        // this keeps the old one alive until the step is done.
        const ClipStatePtr state = layers_[l];
        if (!state || !state->playing_ || !state->clip_)
            continue;
        const float from = state->time_;
        state->time_ += deltaSeconds * state->speed;
        const float length = state->Length();
        const bool looping = state->clip_->IsLooping();
        if (fades_[l].Active())
            fades_[l].Apply(Owner(), state->time_, deltaSeconds);
        else
            state->clip_->Sample(Owner(), state->time_);
        state->clip_->FireEvents(Owner(), from, state->time_, state->fresh_);
        state->fresh_ = false;
        if (looping) {
            // Compares whole loops before and after the step: with length 1, going from 0.9 to 1.1
            // moves the floor from 0 to 1 and calls onEnd. A step across several loops still calls
            // it once.
            if (length > 0.0f && std::floor(state->time_ / length) > std::floor(from / length) &&
                state->onEnd)
                state->onEnd();
            continue;
        }
        // The end waits for the fade-in: a 0.2 second clip with a 0.5 second fade ends in the step
        // that completes the fade. The flags and waiters are settled before onEnd, so the handler
        // sees a finished state.
        if (state->time_ >= length && !state->ended_ && !fades_[l].Active()) {
            state->playing_ = false;
            state->Finish(true);
            if (state->onEnd)
                state->onEnd();
        }
    }
}

void ClipPlayer::Update() { Advance(static_cast<float>(Application::Instance().DeltaTime())); }

void ClipPlayer::OnDestroy() {
    for (auto& state : layers_) {
        if (!state)
            continue;
        state->playing_ = false;
        state->Finish(false);
    }
    layers_.clear();
    fades_.clear();
}

} // namespace Engine
