/*
 * Declares factories that each build one tween and return it as a shared pointer, so the caller
 * can keep it or go on configuring it. They take references, so the animated object has to exist
 * at the time of the call. Those given a SceneObject work on its transform, while the others work
 * on a property of the component passed in.
 */
#pragma once

#include "engine/tween/Tweens.h"
#include "engine/ui/Color.h"

#include <glm/glm.hpp>

namespace Engine {

// Forward declarations are enough here because these types appear only as references; the source
// file includes the definitions.
class SceneObject;
class RectTransform;
class CanvasGroup;
class Graphic;
class Image;
class Text;

// Shortcut tweens on UI and scene properties. Each tween targets the animated component or
// object (so Tweens::Kill(target) stops it) and is linked to its life.
struct UITweens {
    static std::shared_ptr<ValueTween<float>> Fade(CanvasGroup& group, float alpha, float duration);
    static std::shared_ptr<ValueTween<float>> Fade(Graphic& graphic, float alpha, float duration);
    static std::shared_ptr<ValueTween<Color>> ColorTo(Graphic& graphic, Color color, float duration);
    static std::shared_ptr<ValueTween<float>> FillAmount(Image& image, float amount, float duration);
    static std::shared_ptr<ValueTween<glm::vec3>> Scale(SceneObject& object, glm::vec3 scale, float duration);
    static std::shared_ptr<ValueTween<glm::vec3>> Scale(SceneObject& object, float scale, float duration);
    // vibrato and elasticity are handed on unchanged to Tweens::Punch.
    static std::shared_ptr<FunctionTween> PunchScale(SceneObject& object, glm::vec3 punch, float duration,
                                                     int vibrato = 10, float elasticity = 1.0f);
    static std::shared_ptr<ValueTween<glm::vec3>> LocalRotate(SceneObject& object, glm::vec3 euler,
                                                              float duration,
                                                              RotateMode mode = RotateMode::Fast);
    // Works on the transform's local position including z, unlike AnchorPos, which takes two
    // coordinates.
    static std::shared_ptr<ValueTween<glm::vec3>> LocalMove(SceneObject& object, glm::vec3 position,
                                                            float duration);
    static std::shared_ptr<ValueTween<glm::vec2>> AnchorPos(RectTransform& rect, glm::vec2 position,
                                                            float duration);
    // Leaves y at its current value, so it can be combined with AnchorPosY.
    static std::shared_ptr<ValueTween<float>> AnchorPosX(RectTransform& rect, float x, float duration);
    static std::shared_ptr<ValueTween<float>> AnchorPosY(RectTransform& rect, float y, float duration);
    static std::shared_ptr<ValueTween<glm::vec2>> SizeDelta(RectTransform& rect, glm::vec2 size,
                                                            float duration);
    // Moves a UI element's pivot to a screen position (the UI's world units).
    static std::shared_ptr<ValueTween<glm::vec2>> Move(RectTransform& rect, glm::vec2 world, float duration);
    static std::shared_ptr<ValueTween<float>> MoveX(RectTransform& rect, float x, float duration);
    static std::shared_ptr<ValueTween<float>> MoveY(RectTransform& rect, float y, float duration);
    // Both ends are given by the caller, so the text need not hold a number beforehand.
    static std::shared_ptr<ValueTween<int>> Counter(Text& text, int from, int to, float duration);
};

} // namespace Engine
