#include "game/tutorial/TutorialHand.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

namespace Quorvanel::Zolto {

void TutorialHand::Clear() {
    if (leaving_)
        return;
    leaving_ = true;
    if (auto* animator = Owner().GetComponent<Engine::Animator>())
        animator->SetTrigger(DISAPPEAR_TRIGGER);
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
