#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleSystem.h"
#include "framework/sounds/Sound.h"

#include <memory>
#include <vector>

namespace Quorvanel::Zolto {

class ScoreIndicatorAnimation;

// The end-of-match rating panel: grants the stars the player's score earns and fills them one after
// another while the player's score counts up; a partly reached star shows between a quarter and two
// thirds full. The opponent's score counts up beside it. At the last star the player's score wins
// (ties included: the best-score sound and the panel's win look) or loses to the opponent's. Raises
// each fully earned star and the end of the whole animation.
class EndGameScoreRating : public Engine::Component {
public:
    static constexpr float MIN_FILLED = 0.25f;
    static constexpr float MAX_FILLED = 0.65f;
    static constexpr float PROGRESS_BEFORE_COMPLETED = 0.8f;

    // One star widget: its gold fill, the star glyph above it, its curves and particles.
    struct StarView {
        Engine::WeakRef<Engine::Image> fill;
        Engine::WeakRef<Engine::Text> glyph;
        // The fill's share of the star's progress over its filling time (both 0 to 1).
        Engine::AnimationCurve fillingUpSpeedCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        // The player's count-up share over the star's filling time.
        Engine::AnimationCurve scoreIncrementationSpeedCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        // Flow into the star while it fills; burst when it completes. Either may be empty.
        Engine::WeakRef<Engine::UIParticleSystem> fillingUpParticles;
        Engine::WeakRef<Engine::UIParticleSystem> completedParticles;
    };

    std::vector<StarView> scoreRatingStars;
    // Extra delay after a star, by the star's position over the number of stars.
    Engine::AnimationCurve starsAnimationDelayPercentFromFillingUpDurationCurve =
        Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // The filling time of a star, by its position over the position of the last one to fill.
    Engine::AnimationCurve starsFillingUpDurationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    std::vector<Engine::WeakRef<Engine::UIParticleSystem>> moreThanXStarsMiddleFxs;
    std::vector<Engine::WeakRef<Engine::UIParticleSystem>> moreThanXStarsEndFxs;
    int nStarsToShowWinFXs = 3;
    float lastStarDelay = 1.5f;
    float particlesLifetimeRatioBeforeStarFillingUp = 0.45f;
    // The panel's win look: how long it runs; its middle and end start the good-result effects.
    float winSeconds = 0.8f;
    Engine::WeakRef<ScoreIndicatorAnimation> playerScoreIndicatorAnimation;
    Engine::WeakRef<ScoreIndicatorAnimation> opponentScoreIndicatorAnimation;
    // Where the player's score shows when the panel has no score indicator.
    Engine::WeakRef<Engine::Text> playerScoreText;
    float opponentScoreIncrementationDuration = 2.0f;
    // Sounds of the game's sounds list; a panel built without them takes the list's when it starts.
    const Common::Sound* starSound = nullptr;
    const Common::Sound* playerScoreIsBestScore = nullptr;
    float starSoundPitchMax = 1.5f;
    float starSoundPitch = 1.0f;

    Engine::EventSource<>& CompleteAnimationEnded() { return completeAnimationEnded_; }
    Engine::EventSource<int>& StarCompletedAnimationEnded() { return starCompletedAnimationEnded_; }

    // Grants this match's stars and shows every star locked; opponentScore is -1 without opponent.
    void Initialize(int playerScore, int opponentScore);
    // Fills the stars; completes when the whole animation has ended.
    Engine::Task<void> Play();
    // Shows the final state at once (the player went on before the end).
    void Finish();
    void SetScoreIndicators(ScoreIndicatorAnimation* local, ScoreIndicatorAnimation* opponent);

    int ScoreRatingStarsAmount() const { return static_cast<int>(scoreRatingStars.size()); }
    int PlayerScore() const { return playerScore_; }
    // The star's fill in [0, 1]; -1 outside the panel.
    float FillOfStar(int index) const;
    bool IsPlaying() const { return playing_; }
    bool IsPlayerScoreTheBest() const { return opponentScore_ < 0 || playerScore_ >= opponentScore_; }

    // Called back by the stars and the panel's looks.
    void ShakePlayerScoreTexts();
    void PlayStarSound();
    void IncrementPlayerScoreTexts(float progress, int star);
    void StarCompletedCallback(int star);
    void StarAnimationEndedCallback(int star);
    void WinAnimationMiddleCallback_PlayMoreThanXStarsFxs();
    void WinAnimationEndCallback_PlayMoreThanXStarsFxs();
    Engine::Task<void> IncrementOpponentScoreTexts();

    void Start() override;
    void OnDestroy() override;

private:
    void StartStars();
    Engine::Task<void> PlayStar(int index, float completedProgress, float delayAfterPreviousStar,
                                float particlesDelay, float fillingUpDuration);
    Engine::Task<void> PlayWin();
    float FillingParticlesLifetime() const;
    void ShowStarFill(int index, float fill, bool completed);
    void ShowPlayerScore(int score);
    void ShowOpponentScore(int score);
    void PlayMoreThanXStarsFxs(const std::vector<Engine::WeakRef<Engine::UIParticleSystem>>& fxs);
    void EndAnimation();

    int playerScore_ = 0;
    int opponentScore_ = -1;
    int lastStar_ = -1;
    bool playing_ = false;
    // Set when the routines must stop (the end, or Finish).
    bool finished_ = false;
    bool animationEnded_ = false;
    bool skipped_ = false;
    std::vector<bool> completedRaised_;
    Engine::TaskCompletionSource<bool> ended_;
    Engine::Event<> completeAnimationEnded_;
    Engine::Event<int> starCompletedAnimationEnded_;
};

} // namespace Quorvanel::Zolto
