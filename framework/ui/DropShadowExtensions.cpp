/*
 * Builds tweens that drive one property of a drop shadow towards an end value. The float
 * properties share FloatTween, which takes the getter and setter as member pointers; the colour
 * repeats the same steps because its value type differs. Each tween reads and writes the shadow
 * directly, and is both targeted at it and linked to it before it is returned.
 */
#include "framework/ui/DropShadowExtensions.h"

#include "engine/tween/Tweens.h"

namespace Quorvanel::Common {
namespace {

using Engine::DropShadow;

std::shared_ptr<Engine::ValueTween<float>> FloatTween(DropShadow& shadow, float (DropShadow::*get)() const,
                                                      void (DropShadow::*set)(float), float end,
                                                      float duration) {
    // The lambdas keep this plain pointer, so the shadow must live as long as the tween runs; the
    // Link below ties the tween to it.
    DropShadow* s = &shadow;
    auto tween = Engine::Tweens::To<float>([s, get] { return (s->*get)(); },
                                           [s, set](const float& v) { (s->*set)(v); }, end, duration);
    tween->SetTarget(s);
    Engine::Tweens::Link(*tween, s);
    return tween;
}

} // namespace

std::shared_ptr<Engine::ValueTween<Engine::Color>> DropShadowExtensions::DoColor(DropShadow& shadow,
                                                                                 Engine::Color end,
                                                                                 float duration) {
    DropShadow* s = &shadow;
    auto tween = Engine::Tweens::To<Engine::Color>([s] { return s->EffectColor(); },
                                                   [s](const Engine::Color& c) { s->SetEffectColor(c); }, end,
                                                   duration);
    tween->SetTarget(s);
    Engine::Tweens::Link(*tween, s);
    return tween;
}

std::shared_ptr<Engine::ValueTween<float>> DropShadowExtensions::DoOffsetDistance(DropShadow& shadow,
                                                                                  float end, float duration) {
    // The member pointers pick the property: with linear easing, a distance of 2 sent to 8 is at 5
    // halfway through.
    return FloatTween(shadow, &DropShadow::OffsetDistance, &DropShadow::SetOffsetDistance, end, duration);
}

std::shared_ptr<Engine::ValueTween<float>> DropShadowExtensions::DoOffsetAngle(DropShadow& shadow, float end,
                                                                               float duration) {
    // The angle changes as a plain number, with no shortest way round: from 350 to 10 it passes
    // through 180.
    return FloatTween(shadow, &DropShadow::OffsetAngle, &DropShadow::SetOffsetAngle, end, duration);
}

std::shared_ptr<Engine::ValueTween<float>> DropShadowExtensions::DoSize(DropShadow& shadow, float end,
                                                                        float duration) {
    return FloatTween(shadow, &DropShadow::Size, &DropShadow::SetSize, end, duration);
}

std::shared_ptr<Engine::ValueTween<float>> DropShadowExtensions::DoSpread(DropShadow& shadow, float end,
                                                                          float duration) {
    return FloatTween(shadow, &DropShadow::Spread, &DropShadow::SetSpread, end, duration);
}

} // namespace Quorvanel::Common
