/*
 * Builds the four-state animator that fades, and optionally scales, a UI element in and out.
 * Create makes one clip per state and wires the transitions, so the integer parameter alone drives
 * the element, while a behaviour on each state carries the matching UIState. Screen and Popup each
 * build their controller on the first call and hand the same shared one to later callers.
 */
#include "framework/ui/UIElementAnimations.h"

#include "engine/anim/AnimationCurve.h"
#include "framework/ui/AnimatedUIElement_SetCurrentState.h"

namespace Quorvanel::Common {
namespace {

Engine::AnimationClipPtr Clip(const char* name, float length, float alphaFrom, float alphaTo, float scaleFrom,
                              float scaleTo) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, length);
    clip->AddCurve("", "alpha", Engine::AnimationCurve::EaseInOut(0, alphaFrom, length, alphaTo));
    // With both scale ends at 1 the clip gets no scale curves, so a fade-only element's localScale
    // is not driven by it.
    if (scaleFrom != 1.0f || scaleTo != 1.0f) {
        clip->AddCurve("", "localScale.x", Engine::AnimationCurve::EaseInOut(0, scaleFrom, length, scaleTo));
        clip->AddCurve("", "localScale.y", Engine::AnimationCurve::EaseInOut(0, scaleFrom, length, scaleTo));
    }
    return clip;
}

void Report(Engine::AnimatorStateDefinition& state, UIState reported) {
    state.behaviours.push_back(std::make_shared<AnimatedUIElement_SetCurrentState>(reported));
}

} // namespace

std::shared_ptr<const Engine::AnimatorController> UIElementAnimations::Create(const Style& style) {
    auto controller = std::make_shared<Engine::AnimatorController>("AnimatedUIElement");
    controller->AddInt("TargetedState", 0);
    auto& layer = controller->AddLayer("Base Layer");
    layer.defaultState = "Closed";
    const float s = style.fromScale;
    Report(layer.AddState("Closed", Clip("Closed", 0.0f, 0, 0, s, s)), UIState::Closed);
    // With a fromScale of 0.9, Opening takes alpha from 0 to 1 and scale from 0.9 to 1; Closing
    // runs the same values backwards.
    Report(layer.AddState("Opening", Clip("Opening", style.openSeconds, 0, 1, s, 1)), UIState::Opening);
    Report(layer.AddState("Opened", Clip("Opened", 0.0f, 1, 1, 1, 1)), UIState::Opened);
    Report(layer.AddState("Closing", Clip("Closing", style.closeSeconds, 1, 0, 1, s)), UIState::Closing);
    using Mode = Engine::AnimatorConditionMode;
    // The 1 and 0 compared here are UITargetedState values, not UIState ones, where Opening is 3.
    layer.AddTransition("Closed", "Opening").conditions.push_back({Mode::Equals, "TargetedState", 1});
    layer.AddTransition("Opening", "Opened").hasExitTime = true;
    layer.AddTransition("Opened", "Closing").conditions.push_back({Mode::Equals, "TargetedState", 0});
    layer.AddTransition("Closing", "Closed").hasExitTime = true;
    // These two transitions let a changed target reverse a running animation without first
    // reaching Opened or Closed.
    layer.AddTransition("Opening", "Closing").conditions.push_back({Mode::Equals, "TargetedState", 0});
    layer.AddTransition("Closing", "Opening").conditions.push_back({Mode::Equals, "TargetedState", 1});
    return controller;
}

std::shared_ptr<const Engine::AnimatorController> UIElementAnimations::Screen() {
    static const auto controller = Create({0.25f, 0.2f, 1.0f});
    return controller;
}

std::shared_ptr<const Engine::AnimatorController> UIElementAnimations::Popup() {
    static const auto controller = Create({0.25f, 0.2f, 0.9f});
    return controller;
}

} // namespace Quorvanel::Common
