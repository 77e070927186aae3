#pragma once

#include "engine/anim/AnimationClip.h"

#include <string>

namespace Quorvanel::Zolto {

// The clips of the reward presentation, made once and shared. The counter clips animate the
// object they play on (its canvas group's alpha and its scale); the content clips animate the
// child at `path`.
struct RewardAnimationClips {
    static Engine::AnimationClipPtr CounterHidden();
    static Engine::AnimationClipPtr CounterIdle();
    static Engine::AnimationClipPtr CounterOpening();
    static Engine::AnimationClipPtr CounterClosing();
    static Engine::AnimationClipPtr CounterBounce();

    // The reward rises and swells before it flies away.
    static Engine::AnimationClipPtr GoToCollect(const std::string& path);
    // The reward pulses twice while its amount doubles.
    static Engine::AnimationClipPtr GoToDoubleCollect(const std::string& path);
    // The reward shrinks and fades out.
    static Engine::AnimationClipPtr IconsDisappearing(const std::string& path);
};

} // namespace Quorvanel::Zolto
