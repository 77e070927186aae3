/*
 * Builds the scale, alpha and position curves for reward counters and reward content. Counter
 * clips animate the playing object itself, through an empty path, and are kept in function-local
 * statics, so callers share one instance. Content clips depend on the path and are built anew on
 * each call.
 */
#include "game/rewards/RewardAnimationClips.h"

#include "engine/anim/AnimationCurve.h"

#include <memory>
#include <utility>
#include <vector>

namespace Quorvanel::Zolto {

namespace {

using Points = std::vector<std::pair<float, float>>;

// Drives x and y from one curve, so the target keeps its proportions. The points are pairs of time
// in seconds and scale.
std::shared_ptr<Engine::AnimationClip> Scaled(const char* name, float length, const std::string& path,
                                              const Points& scale, bool loop = false) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, length, loop);
    const auto curve = Engine::AnimationCurve::Piecewise(scale);
    clip->AddCurve(path, "localScale.x", curve);
    clip->AddCurve(path, "localScale.y", curve);
    return clip;
}

} // namespace

Engine::AnimationClipPtr RewardAnimationClips::CounterHidden() {
    static const auto clip = [] {
        // A zero-length clip with a single key: it sets scale and alpha to 0 at once.
        auto made = Scaled("Hidden", 0.0f, "", {{0.0f, 0.0f}});
        made->AddCurve("", "alpha", Engine::AnimationCurve::Constant(0.0f, 0.0f, 0.0f));
        return made;
    }();
    return clip;
}

Engine::AnimationClipPtr RewardAnimationClips::CounterIdle() {
    static const auto clip = [] {
        // The first and last keys are both 1, so the loop repeats without a jump. Alpha is held at
        // 1, which also brings back a counter that was hidden.
        auto made = Scaled("Idle", 1.6f, "", {{0.0f, 1.0f}, {0.8f, 1.03f}, {1.6f, 1.0f}}, true);
        made->AddCurve("", "alpha", Engine::AnimationCurve::Constant(0.0f, 1.6f, 1.0f));
        return made;
    }();
    return clip;
}

Engine::AnimationClipPtr RewardAnimationClips::CounterOpening() {
    static const auto clip = [] {
        // Overshoots to 1.1 before settling at 1, the scale at which idle starts. Alpha is full at
        // 0.2 s, just before the peak at 0.22 s.
        auto made = Scaled("Opening", 0.35f, "", {{0.0f, 0.4f}, {0.22f, 1.1f}, {0.35f, 1.0f}});
        made->AddCurve("", "alpha", Engine::AnimationCurve::Linear(0.0f, 0.0f, 0.2f, 1.0f));
        return made;
    }();
    return clip;
}

Engine::AnimationClipPtr RewardAnimationClips::CounterClosing() {
    static const auto clip = [] {
        auto made = Scaled("Closing", 0.3f, "", {{0.0f, 1.0f}, {0.3f, 0.6f}});
        made->AddCurve("", "alpha", Engine::AnimationCurve::Linear(0.0f, 1.0f, 0.3f, 0.0f));
        return made;
    }();
    return clip;
}

Engine::AnimationClipPtr RewardAnimationClips::CounterBounce() {
    // Swells to 1.25, dips to 0.95 and ends at 1, so the change back to idle does not show as a
    // step.
    static const auto clip =
        Scaled("Bounce", 0.3f, "", {{0.0f, 1.0f}, {0.1f, 1.25f}, {0.2f, 0.95f}, {0.3f, 1.0f}});
    return clip;
}

Engine::AnimationClipPtr RewardAnimationClips::GoToCollect(const std::string& path) {
    auto clip = Scaled("GoToCollect", 0.45f, path, {{0.0f, 1.0f}, {0.2f, 1.14f}, {0.45f, 0.92f}});
    clip->AddCurve(path, "anchoredPosition.y", Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.45f, 60.0f));
    return clip;
}

Engine::AnimationClipPtr RewardAnimationClips::GoToDoubleCollect(const std::string& path) {
    // The two peaks of 1.22 at 0.2 s and 0.6 s are the two pulses. It ends at 0.95, the scale at
    // which IconsDisappearing begins.
    return Scaled("GoToDoubleCollect", 1.0f, path,
                  {{0.0f, 1.0f}, {0.2f, 1.22f}, {0.4f, 1.0f}, {0.6f, 1.22f}, {0.8f, 1.0f}, {1.0f, 0.95f}});
}

Engine::AnimationClipPtr RewardAnimationClips::IconsDisappearing(const std::string& path) {
    auto clip = Scaled("IconsDisappearing", 0.3f, path, {{0.0f, 0.95f}, {0.3f, 0.4f}});
    clip->AddCurve(path, "alpha", Engine::AnimationCurve::Linear(0.0f, 1.0f, 0.3f, 0.0f));
    return clip;
}

} // namespace Quorvanel::Zolto
