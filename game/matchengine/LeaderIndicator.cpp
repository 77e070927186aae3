/*
 * Shows or hides one side's crown by comparing that side with the controller's current leader.
 * UpdateView does the work and acts on a change of lead alone; Start sets the hidden look and
 * subscribes so that a resumed match gets its crown without waiting for a score. OnDestroy ends
 * the subscription and the tween.
 */
#include "game/matchengine/LeaderIndicator.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/PlayerController.h"

namespace Quorvanel::Zolto {

void LeaderIndicator::Start() {
    if (Engine::SceneObject* object = crown.Get()) {
        object->Transform().SetLocalScale({0, 0, 1});
        object->SetActive(false);
    }
    if (GameController* controller = gameController.Get()) {
        gameStarted_ = controller->GameStarted().Subscribe([this](bool resumed) {
            if (resumed)
                UpdateView();
        });
    }
}

void LeaderIndicator::OnDestroy() {
    gameStarted_.Reset();
    if (Engine::SceneObject* object = crown.Get())
        Engine::Tweens::Kill(object);
}

void LeaderIndicator::UpdateView() {
    GameController* controller = gameController.Get();
    Engine::SceneObject* object = crown.Get();
    if (controller == nullptr || object == nullptr)
        return;
    const bool leads = &controller->GetCurrentLeader() == playerController.Get();
    // Without this check, each update with an unchanged leader would restart the scale tween.
    if (leads == showing_)
        return;
    showing_ = leads;
    // Stops a scale still running, so that growing and shrinking do not drive the same crown
    // together.
    Engine::Tweens::Kill(object);
    if (leads) {
        object->SetActive(true);
        Engine::UITweens::Scale(*object, 1.0f, SCALE_SECONDS)->SetEase(Engine::Ease::InCubic);
        return;
    }
    // The crown may be destroyed before the tween ends, so the callback holds a weak reference.
    Engine::WeakRef<Engine::SceneObject> target(object);
    Engine::UITweens::Scale(*object, 0.0f, SCALE_SECONDS)
        ->SetEase(Engine::Ease::InCubic)
        .OnComplete([target] {
            if (Engine::SceneObject* hidden = target.Get())
                hidden->SetActive(false);
        });
}

} // namespace Quorvanel::Zolto
