#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/CanvasGroup.h"

namespace Quorvanel::Zolto {

// The area where the opponent's dice appear: hidden while the opponent plays, shown while the save
// animation replays its last roll, faded out once its box shows. Hidden, nothing inside is drawn.
class OpponentDiceZone : public Engine::Component {
public:
    Engine::WeakRef<Engine::CanvasGroup> canvasGroup;
    float fadeInDuration = 0.2f;
    float fadeOutDuration = 0.2f;
    // Nothing ever shows (a screen that keeps the opponent's dice out of sight).
    bool keepHidden = false;

    void Awake() override;

    void Show();
    void Hide();
    void FadeIn();
    void FadeOut();
    bool IsShown() const { return shown_; }

private:
    void SetGraphicsEnabled(bool enabled);
    void FadeTo(float alpha, float duration, bool graphicsAtEnd);

    bool shown_ = false;
};

} // namespace Quorvanel::Zolto
