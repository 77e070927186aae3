#pragma once

#include "engine/anim/AnimatorController.h"

#include <memory>

namespace Quorvanel::Common {

// The animator every animated UI element uses: the integer "TargetedState" and the states
// "Closed", "Opening", "Opened" and "Closing" (each reporting itself), opening when the target is
// 1 and closing when it is 0. The clips fade the element's canvas group ("alpha") and, with
// scale, grow it from `fromScale`.
struct UIElementAnimations {
    struct Style {
        float openSeconds = 0.25f;
        float closeSeconds = 0.2f;
        float fromScale = 1.0f; // 1: fade only
    };

    static std::shared_ptr<const Engine::AnimatorController> Create(const Style& style);
    static std::shared_ptr<const Engine::AnimatorController> Screen();
    static std::shared_ptr<const Engine::AnimatorController> Popup();
};

} // namespace Quorvanel::Common
