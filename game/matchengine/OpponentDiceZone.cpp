/*
 * Shows and hides the opponent's dice through two means kept in step: the alpha of a canvas group
 * and the enabled flag of each graphic inside. Show and Hide switch both at once, while FadeIn and
 * FadeOut animate the alpha and set the graphics when the tween completes. Each of them first
 * kills the tween running on the group, so the latest call wins.
 */
#include "game/matchengine/OpponentDiceZone.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITweens.h"

namespace Quorvanel::Zolto {

void OpponentDiceZone::Awake() {
    // A group assigned beforehand is kept; otherwise the one on this object is used, if there is
    // one.
    if (!canvasGroup)
        canvasGroup = Engine::WeakRef<Engine::CanvasGroup>(Owner().GetComponent<Engine::CanvasGroup>());
    Hide();
}

void OpponentDiceZone::Show() {
    if (keepHidden)
        return;
    if (auto* group = canvasGroup.Get()) {
        Engine::Tweens::Kill(group);
        group->alpha = 1.0f;
    }
    SetGraphicsEnabled(true);
    shown_ = true;
}

void OpponentDiceZone::Hide() {
    if (auto* group = canvasGroup.Get()) {
        Engine::Tweens::Kill(group);
        group->alpha = 0.0f;
    }
    SetGraphicsEnabled(false);
    shown_ = false;
}

void OpponentDiceZone::FadeIn() {
    if (keepHidden)
        return;
    // The flag changes when the fade begins, so IsShown tells the target state and not what is
    // visible yet.
    shown_ = true;
    FadeTo(1.0f, fadeInDuration, true);
}

void OpponentDiceZone::FadeOut() {
    shown_ = false;
    FadeTo(0.0f, fadeOutDuration, false);
}

void OpponentDiceZone::FadeTo(float alpha, float duration, bool graphicsAtEnd) {
    auto* group = canvasGroup.Get();
    // With no group there is nothing to animate, so the end state applies at once.
    if (group == nullptr) {
        SetGraphicsEnabled(graphicsAtEnd);
        return;
    }
    Engine::Tweens::Kill(group);
    auto fade = Engine::UITweens::Fade(*group, alpha, duration);
    // The completion may come after the zone is destroyed, so it holds a weak reference and not
    // this.
    Engine::WeakRef<OpponentDiceZone> alive(this);
    fade->OnComplete([alive, graphicsAtEnd] {
        if (auto* zone = alive.Get())
            zone->SetGraphicsEnabled(graphicsAtEnd);
    });
    Engine::Tweens::Link(*fade, this);
}

void OpponentDiceZone::SetGraphicsEnabled(bool enabled) {
    for (auto* graphic : Owner().GetComponentsInChildren<Engine::Graphic>(true))
        graphic->SetEnabled(enabled);
}

} // namespace Quorvanel::Zolto
