#pragma once

#include "engine/tween/ValueTween.h"
#include "engine/ui/Color.h"
#include "engine/ui/DropShadow.h"

#include <memory>

namespace Quorvanel::Common {

// Tweens of a drop shadow's properties, from their values when the tween starts; the shadow is
// the tweens' target, so killing the shadow's tweens stops them.
struct DropShadowExtensions {
    static std::shared_ptr<Engine::ValueTween<Engine::Color>> DoColor(Engine::DropShadow& shadow,
                                                                      Engine::Color end, float duration);
    static std::shared_ptr<Engine::ValueTween<float>> DoOffsetDistance(Engine::DropShadow& shadow, float end,
                                                                       float duration);
    static std::shared_ptr<Engine::ValueTween<float>> DoOffsetAngle(Engine::DropShadow& shadow, float end,
                                                                    float duration);
    static std::shared_ptr<Engine::ValueTween<float>> DoSize(Engine::DropShadow& shadow, float end,
                                                             float duration);
    static std::shared_ptr<Engine::ValueTween<float>> DoSpread(Engine::DropShadow& shadow, float end,
                                                               float duration);
};

} // namespace Quorvanel::Common
