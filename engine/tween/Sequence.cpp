/*
 * Plays child tweens and callbacks on one timeline measured in seconds. The building methods
 * record start times and keep end_ and the tween's duration in step; Render turns progress into a
 * position, moves the children there and then fires the callbacks that were passed. Children are
 * paused on adoption because Render places them. lastAppendStart_ is the shared anchor for Join
 * and JoinCallback.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/Tweens.h"

#include <algorithm>

namespace Engine {

// Linear keeps eased * end_ proportional to time, so entries start at their recorded seconds.
Sequence::Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

bool Sequence::Adopt(const TweenPtr& tween) {
    if (!tween || tween.get() == this || tween->IsNested() || !tween->IsActive()) {
        Tweens::ReportError("Sequence: a tween can be nested once, in one sequence, while it is active");
        return false;
    }
    tween->MarkNested();
    tween->Pause();
    return true;
}

void Sequence::RecomputeDuration() {
    // Starting from the present end_ preserves trailing intervals, which have no entry of their
    // own; the end can grow here but not shrink.
    float end = end_;
    for (const auto& entry : tweens_)
        end = std::max(end, entry.start + entry.tween->Duration());
    for (const auto& cb : callbacks_)
        end = std::max(end, cb.at);
    end_ = end;
    SetDuration(end_);
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    if (!Adopt(tween))
        return *this;
    lastAppendStart_ = end_;
    tweens_.push_back({end_, tween});
    RecomputeDuration();
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    if (!Adopt(tween))
        return *this;
    // With lastAppendStart_ at 2 and end_ at 5, joining a 4-second tween starts it at 2 and moves
    // the end to 6.
    tweens_.push_back({lastAppendStart_, tween});
    RecomputeDuration();
    return *this;
}

Sequence& Sequence::Insert(float atPosition, const TweenPtr& tween) {
    if (!Adopt(tween))
        return *this;
    // lastAppendStart_ stays put, so a later Join still lines up with the last appended or
    // prepended tween.
    tweens_.push_back({std::max(0.0f, atPosition), tween});
    RecomputeDuration();
    return *this;
}

void Sequence::Shift(float seconds) {
    for (auto& entry : tweens_)
        entry.start += seconds;
    for (auto& cb : callbacks_)
        cb.at += seconds;
    lastAppendStart_ += seconds;
    end_ += seconds;
}

Sequence& Sequence::Prepend(const TweenPtr& tween) {
    if (!Adopt(tween))
        return *this;
    // The shift comes before the insertion, or the new tween would be moved away from 0 as well.
    Shift(tween->Duration());
    tweens_.insert(tweens_.begin(), {0.0f, tween});
    lastAppendStart_ = 0.0f;
    RecomputeDuration();
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    end_ += std::max(0.0f, seconds);
    RecomputeDuration();
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    Shift(std::max(0.0f, seconds));
    RecomputeDuration();
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    return InsertCallback(end_, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atPosition, TweenCallback callback) {
    callbacks_.push_back({std::max(0.0f, atPosition), std::move(callback)});
    RecomputeDuration();
    return *this;
}

Sequence& Sequence::JoinCallback(TweenCallback callback) {
    return InsertCallback(lastAppendStart_, std::move(callback));
}

void Sequence::Render(float eased, int, float) {
    const float position = eased * end_;
    const float previous = renderedPosition_;
    // A new loop (or a restart) replays the timeline from its start.
    const bool rewound = position < previous;
    // -1 lies before every entry, so callbacks at 0 fire again after a rewind.
    const float from = rewound ? -1.0f : previous;
    renderedPosition_ = position;
    for (const auto& entry : tweens_) {
        if (entry.start > position)
            continue;
        // Capped at the child's duration, so a long frame that jumps past its end still lands it
        // on its final state.
        const float local = std::min(position - entry.start, entry.tween->Duration());
        const float localFrom = from - entry.start;
        // Elapsed time alone is not enough: a child that was jumped over in this step still needs
        // its last MoveTo.
        const bool alreadyDone =
            !rewound && localFrom >= entry.tween->Duration() && entry.tween->IsComplete();
        if (alreadyDone)
            continue;
        if (rewound)
            entry.tween->Restart();
        entry.tween->MoveTo(local);
    }
    for (const auto& cb : callbacks_) {
        // The span excludes from and includes position, so a callback is not repeated on the next
        // frame. Going from 1.0 to 1.5 fires one at 1.5 but not one at 1.0.
        const bool passed = cb.at <= position && (cb.at > from || (cb.at == 0.0f && from < 0.0f));
        if (!passed || !cb.callback)
            continue;
        // A std::exception is reported here so that the remaining callbacks still run.
        try {
            cb.callback();
        } catch (const std::exception& e) {
            Tweens::ReportError(std::string("Sequence callback failed: ") + e.what());
        }
    }
}

} // namespace Engine
