#pragma once

#include "engine/anim/AnimatorController.h"

#include <memory>

namespace Quorvanel::Zolto {

// The "RewardPopup" template, laid out for the 1080 x 1920 reference canvas: a dimmed backdrop, a
// turning light behind the reward, one view per reward type, the theme progress, the buttons, the
// three animated counters at the top and the particle bursts.
struct RewardPopupTemplate {
    static void Register();
    // The popup's animator: the standard element states, with an opening that pops the content and
    // calls PlaySound and PlayOpeningParticleSystem.
    static std::shared_ptr<const Engine::AnimatorController> Animations();
};

} // namespace Quorvanel::Zolto
