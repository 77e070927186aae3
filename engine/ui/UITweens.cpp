/*
 * Creates tweens on UI and transform properties by pairing a getter and a setter with an end
 * value. Each function captures a raw pointer to the animated object in its lambdas and passes the
 * tween through Bind, which sets that object as target and links the tween to it. Getters are
 * handed over instead of values, so reading the start is left to the tween; Counter alone supplies
 * a fixed start. The single-axis functions write a whole vector and take the other axis from its
 * current value.
 */
#include "engine/ui/UITweens.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace Engine {
namespace {

// Returns the same tween it was given, with its concrete type, so callers can go on configuring
// it.
template <class TweenT, class Owner>
std::shared_ptr<TweenT> Bind(std::shared_ptr<TweenT> tween, Owner* owner) {
    tween->SetTarget(owner);
    // The link must name the object the lambdas point to: they hold raw pointers, so a step run
    // after that object is gone would write through a dangling one.
    Tweens::Link(*tween, owner);
    return tween;
}

} // namespace

// Fades the whole subtree, because the UI pass multiplies the group's alpha into its descendants;
// their own colours stay untouched.
std::shared_ptr<ValueTween<float>> UITweens::Fade(CanvasGroup& group, float alpha, float duration) {
    // The lambdas copy this pointer because they run after the function has returned.
    auto* g = &group;
    return Bind(
        Tweens::To<float>([g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, alpha, duration),
        g);
}

// Writes only the alpha channel, so the rest of the colour may change meanwhile. ColorTo writes
// the whole colour, alpha included, and would compete with it on the same graphic.
std::shared_ptr<ValueTween<float>> UITweens::Fade(Graphic& graphic, float alpha, float duration) {
    auto* g = &graphic;
    return Bind(Tweens::To<float>([g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, alpha,
                                  duration),
                g);
}

std::shared_ptr<ValueTween<Color>> UITweens::ColorTo(Graphic& graphic, Color color, float duration) {
    auto* g = &graphic;
    return Bind(
        Tweens::To<Color>([g] { return g->color; }, [g](const Color& c) { g->color = c; }, color, duration),
        g);
}

// Goes through the image's accessors and not a plain field, so the setter's own handling applies
// at each step.
std::shared_ptr<ValueTween<float>> UITweens::FillAmount(Image& image, float amount, float duration) {
    auto* i = &image;
    return Bind(Tweens::To<float>([i] { return i->FillAmount(); },
                                  [i](const float& f) { i->SetFillAmount(f); }, amount, duration),
                i);
}

// The target is the SceneObject and not its transform, so the object is what has to be passed to
// Tweens::Kill. The rotation, punch and move tweens below follow the same rule.
std::shared_ptr<ValueTween<glm::vec3>> UITweens::Scale(SceneObject& object, glm::vec3 scale, float duration) {
    auto* o = &object;
    return Bind(
        Tweens::To<glm::vec3>([o] { return o->Transform().LocalScale(); },
                              [o](const glm::vec3& s) { o->Transform().SetLocalScale(s); }, scale, duration),
        o);
}

// Uses the factor on all three axes, z included: 1.5 becomes (1.5, 1.5, 1.5).
std::shared_ptr<ValueTween<glm::vec3>> UITweens::Scale(SceneObject& object, float scale, float duration) {
    return Scale(object, glm::vec3(scale), duration);
}

// Takes a punch vector in place of an end value and yields a FunctionTween, so it does not fit
// where a ValueTween is expected.
std::shared_ptr<FunctionTween> UITweens::PunchScale(SceneObject& object, glm::vec3 punch, float duration,
                                                    int vibrato, float elasticity) {
    auto* o = &object;
    return Bind(Tweens::Punch([o] { return o->Transform().LocalScale(); },
                              [o](const glm::vec3& s) { o->Transform().SetLocalScale(s); }, punch, duration,
                              vibrato, elasticity),
                o);
}

// Uses ToEuler because a plain vector tween has no parameter for the rotate mode.
std::shared_ptr<ValueTween<glm::vec3>> UITweens::LocalRotate(SceneObject& object, glm::vec3 euler,
                                                             float duration, RotateMode mode) {
    auto* o = &object;
    // whole turns are kept in the tween's own value; the transform only stores the rotation
    return Bind(Tweens::ToEuler([o] { return o->Transform().LocalEulerAngles(); },
                                [o](const glm::vec3& e) { o->Transform().SetLocalEulerAngles(e); }, euler,
                                duration, mode),
                o);
}

std::shared_ptr<ValueTween<glm::vec3>> UITweens::LocalMove(SceneObject& object, glm::vec3 position,
                                                           float duration) {
    auto* o = &object;
    return Bind(Tweens::To<glm::vec3>([o] { return o->Transform().LocalPosition(); },
                                      [o](const glm::vec3& p) { o->Transform().SetLocalPosition(p); },
                                      position, duration),
                o);
}

// Writes both axes at each step, so together with AnchorPosX or AnchorPosY on the same rect the
// last writer of a frame wins.
std::shared_ptr<ValueTween<glm::vec2>> UITweens::AnchorPos(RectTransform& rect, glm::vec2 position,
                                                           float duration) {
    auto* r = &rect;
    return Bind(
        Tweens::To<glm::vec2>([r] { return r->AnchoredPosition(); },
                              [r](const glm::vec2& p) { r->SetAnchoredPosition(p); }, position, duration),
        r);
}

std::shared_ptr<ValueTween<float>> UITweens::AnchorPosX(RectTransform& rect, float x, float duration) {
    auto* r = &rect;
    return Bind(Tweens::To<float>([r] { return r->AnchoredPosition().x; },
                                  [r](const float& v) {
                                      // The current y is read at each step and not captured at the
                                      // start. If something else moves y from 40 to 50, a step to
                                      // x = 12 writes (12, 50) and keeps that change.
                                      r->SetAnchoredPosition({v, r->AnchoredPosition().y});
                                  },
                                  x, duration),
                r);
}

// Reads x live, so it can run beside AnchorPosX with a different duration.
std::shared_ptr<ValueTween<float>> UITweens::AnchorPosY(RectTransform& rect, float y, float duration) {
    auto* r = &rect;
    return Bind(Tweens::To<float>([r] { return r->AnchoredPosition().y; },
                                  [r](const float& v) {
                                      r->SetAnchoredPosition({r->AnchoredPosition().x, v});
                                  },
                                  y, duration),
                r);
}

std::shared_ptr<ValueTween<glm::vec2>> UITweens::SizeDelta(RectTransform& rect, glm::vec2 size,
                                                           float duration) {
    auto* r = &rect;
    return Bind(Tweens::To<glm::vec2>([r] { return r->SizeDelta(); },
                                      [r](const glm::vec2& s) { r->SetSizeDelta(s); }, size, duration),
                r);
}

// Aims at a world position, while AnchorPos aims at the anchored one.
std::shared_ptr<ValueTween<glm::vec2>> UITweens::Move(RectTransform& rect, glm::vec2 world, float duration) {
    auto* r = &rect;
    return Bind(Tweens::To<glm::vec2>([r] { return r->Position(); },
                                      [r](const glm::vec2& p) { r->SetPosition(p); }, world, duration),
                r);
}

std::shared_ptr<ValueTween<float>> UITweens::MoveX(RectTransform& rect, float x, float duration) {
    auto* r = &rect;
    return Bind(Tweens::To<float>([r] { return r->Position().x; },
                                  [r](const float& v) {
                                      // Writes back the present world y, so a vertical move made
                                      // by other code is kept.
                                      r->SetPosition({v, r->Position().y});
                                  },
                                  x, duration),
                r);
}

std::shared_ptr<ValueTween<float>> UITweens::MoveY(RectTransform& rect, float y, float duration) {
    auto* r = &rect;
    return Bind(Tweens::To<float>([r] { return r->Position().y; },
                                  [r](const float& v) {
                                      r->SetPosition({r->Position().x, v});
                                  },
                                  y, duration),
                r);
}

// The start is the captured number and not the label's present content, which is neither read nor
// parsed. Each step replaces the entire text with bare digits, so a prefix or unit in it is lost.
std::shared_ptr<ValueTween<int>> UITweens::Counter(Text& text, int from, int to, float duration) {
    auto* t = &text;
    auto tween = Tweens::To<int>([from] { return from; },
                                 [t](const int& v) { t->SetText(std::to_string(v)); }, to, duration);
    return Bind(tween, t);
}

} // namespace Engine
