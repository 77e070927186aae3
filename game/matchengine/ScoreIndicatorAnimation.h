#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"

namespace Quorvanel::Zolto {

// The animated score text of the end-of-match rating: the shown number is ScoreOffset + Score, and each
// clip is a look of the text (a calm idle, a golden idle while winning, a pulse while counting up, a
// burst for a win, a dimmed shrink for a loss, a shake when a star starts).
class ScoreIndicatorAnimation : public Engine::Component {
public:
    enum class Clip {
        None,
        Idle,
        WinningIdle,
        Incrementation,
        WinningIncrementation,
        Win,
        Lose,
        Shake,
    };

    Engine::WeakRef<Engine::Text> scoreText;
    Engine::Color winningColor{1.0f, 0.76f, 0.16f, 1};
    Engine::Color losingColor{0.55f, 0.6f, 0.7f, 1};

    int ScoreOffset() const { return scoreOffset_; }
    void SetScoreOffset(int offset);
    int Score() const { return score_; }
    int TotalScore() const { return scoreOffset_ + score_; }
    virtual void SetScore(int score);
    // Raised by every SetScore, with the indicator.
    Engine::EventSource<ScoreIndicatorAnimation&>& ScoreUpdated() { return scoreUpdated_; }
    void InvokeScoreUpdated() { scoreUpdated_.Invoke(*this); }

    void PlayIdle() { PlayClip(Clip::Idle); }
    void PlayWinningIdle() { PlayClip(Clip::WinningIdle); }
    void PlayIncrementation() { PlayClip(Clip::Incrementation); }
    void PlayWinningIncrementation() { PlayClip(Clip::WinningIncrementation); }
    void PlayWin() { PlayClip(Clip::Win); }
    void PlayLose() { PlayClip(Clip::Lose); }
    void PlayShake() { PlayClip(Clip::Shake); }
    // The clip played last.
    Clip CurrentClip() const { return clip_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void PlayClip(Clip clip);
    void ShowScore();

    int scoreOffset_ = 0;
    int score_ = 0;
    Clip clip_ = Clip::None;
    Engine::Color baseColor_ = Engine::Color::White();
    bool baseColorKnown_ = false;
    Engine::Event<ScoreIndicatorAnimation&> scoreUpdated_;
};

} // namespace Quorvanel::Zolto
