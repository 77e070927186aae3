/*
 * Keeps a score text in step with offset plus score and gives the text its looks through colour
 * and scale tweens. Both setters redraw the number, but only SetScore raises the event. Each new
 * look first clears the tweens of the one before, so looks replace each other instead of adding
 * up.
 */
#include "game/matchengine/ScoreIndicatorAnimation.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

#include <string>

namespace Quorvanel::Zolto {

namespace {

constexpr float LOOK_SECONDS = 0.25f;

} // namespace

void ScoreIndicatorAnimation::Awake() {
    if (!scoreText)
        scoreText = Engine::WeakRef<Engine::Text>(Owner().GetComponent<Engine::Text>());
}

void ScoreIndicatorAnimation::SetScoreOffset(int offset) {
    scoreOffset_ = offset;
    ShowScore();
}

void ScoreIndicatorAnimation::SetScore(int score) {
    score_ = score;
    ShowScore();
    scoreUpdated_.Invoke(*this);
}

void ScoreIndicatorAnimation::ShowScore() {
    if (auto* text = scoreText.Get())
        text->SetText(std::to_string(TotalScore()));
}

void ScoreIndicatorAnimation::PlayClip(Clip clip) {
    Engine::Text* text = scoreText.Get();
    if (text == nullptr)
        return;
    // Read once, before the first colour tween starts here; a later reading could catch a tinted
    // or half-faded colour and make it the resting one.
    if (!baseColorKnown_) {
        baseColor_ = text->color;
        baseColorKnown_ = true;
    }
    // the count-up clips keep pulsing while they repeat; any other clip starts from rest
    const bool again = clip == clip_ && (clip == Clip::Incrementation || clip == Clip::WinningIncrementation);
    clip_ = clip;
    Engine::SceneObject& object = text->Owner();
    // The comparison above used the old clip_, so a repeated count-up step lets the running pulse
    // finish instead of restarting it at every step.
    if (again && Engine::Tweens::IsTweening(&object))
        return;
    Engine::Tweens::Kill(&object);
    Engine::Tweens::Kill(text);
    // A killed punch or shrink can leave the scale midway, and the next tween would start from
    // there.
    object.Transform().SetLocalScale({1, 1, 1});
    const bool winning =
        clip == Clip::WinningIdle || clip == Clip::WinningIncrementation || clip == Clip::Win;
    // Clips that neither win nor lose, Shake included, fade back to the base colour.
    const Engine::Color color = winning ? winningColor : clip == Clip::Lose ? losingColor : baseColor_;
    Engine::UITweens::ColorTo(*text, color, LOOK_SECONDS);
    switch (clip) {
        case Clip::Incrementation:
        case Clip::WinningIncrementation:
            Engine::UITweens::PunchScale(object, {0.08f, 0.08f, 0}, 0.3f, 2, 0.5f);
            break;
        case Clip::Win:
            Engine::UITweens::PunchScale(object, {0.35f, 0.35f, 0}, 0.6f, 4, 0.6f);
            break;
        case Clip::Lose:
            Engine::UITweens::Scale(object, 0.9f, LOOK_SECONDS);
            break;
        case Clip::Shake:
            Engine::UITweens::PunchScale(object, {0.12f, -0.06f, 0}, 0.25f, 6, 0.8f);
            break;
        case Clip::WinningIdle:
            Engine::UITweens::Scale(object, 1.06f, LOOK_SECONDS);
            break;
        case Clip::Idle:
        case Clip::None:
            break;
    }
}

void ScoreIndicatorAnimation::OnDestroy() { scoreUpdated_.Clear(); }

} // namespace Quorvanel::Zolto
