/*
 * Places the tutorial's pointing hand under a control and later removes it. HangBelow moves and
 * bobs the child look, while Clear shrinks the owner itself and destroys it once that tween ends.
 * Nothing happens in HangBelow without a look that has a rect.
 */
#include "game/tutorial/TutorialHand.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace Quorvanel::Zolto {

void TutorialHand::HangBelow(float depth) {
    Engine::SceneObject* look = Owner().FindChild(LOOK_NAME);
    auto* rect = look != nullptr ? look->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr)
        return;
    // Half the height assumes a centred pivot: depth 40 and height 100 give y = -90, so the
    // fingertip sits at -40 and the bob runs between -90 and -104.
    const float y = -depth - rect->Size().y * 0.5f;
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
    // Ends an earlier bob first, or a repeated call would leave two endless tweens moving one
    // rect.
    Engine::Tweens::Kill(rect);
    auto bob = Engine::UITweens::AnchorPosY(*rect, y - BOB_HEIGHT, BOB_SECONDS);
    bob->SetEase(Engine::Ease::InOutSine);
    bob->SetLoops(-1, Engine::LoopType::Yoyo);
    Engine::Tweens::Link(*bob, this);
}

void TutorialHand::Clear() {
    if (leaving_)
        return;
    leaving_ = true;
    if (auto* animator = Owner().GetComponent<Engine::Animator>())
        animator->SetTrigger(DISAPPEAR_TRIGGER);
    // Must come before the shrink is made, so that it ends only earlier tweens.
    Engine::Tweens::Kill(&Owner());
    auto shrink = Engine::UITweens::Scale(Owner(), 0.0f, DISAPPEAR_SECONDS);
    shrink->SetEase(Engine::Ease::InCubic);
    Engine::WeakRef<Engine::SceneObject> hand(&Owner());
    // destroyed at the look's end, and also when the shrink is cut short
    auto destroy = [hand] {
        if (auto* object = hand.Get(); object != nullptr && !object->IsDestroying())
            Engine::SceneObject::Destroy(object);
    };
    shrink->OnComplete(destroy);
    shrink->OnKill(destroy);
}

} // namespace Quorvanel::Zolto
