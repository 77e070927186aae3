#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <vector>

namespace Quorvanel::Zolto {

// The end-of-match rating panel: grants the stars the player's score earns and fills them one after
// another while the player's score counts up; a partly reached star shows between a quarter and two
// thirds full. Raises each fully earned star and the end of the whole animation.
class EndGameScoreRating : public Engine::Component {
public:
    static constexpr float MIN_FILLED = 0.25f;
    static constexpr float MAX_FILLED = 0.65f;
    static constexpr float PROGRESS_BEFORE_COMPLETED = 0.8f;

    // One star widget: its gold fill and the star glyph above it.
    struct StarView {
        Engine::WeakRef<Engine::Image> fill;
        Engine::WeakRef<Engine::Text> glyph;
    };

    std::vector<StarView> scoreRatingStars;
    Engine::WeakRef<Engine::Text> playerScoreText;
    Engine::WeakRef<Engine::Text> opponentScoreText;
    float fillingUpDuration = 0.45f;
    float delayBetweenStars = 0.2f;
    float lastStarDelay = 0.6f;

    Engine::EventSource<>& CompleteAnimationEnded() { return completeAnimationEnded_; }
    Engine::EventSource<int>& StarCompletedAnimationEnded() { return starCompletedAnimationEnded_; }

    // Grants this match's stars and shows every star locked; opponentScore is -1 without opponent.
    void Initialize(int playerScore, int opponentScore);
    // Fills the stars; completes when the last one has filled.
    Engine::Task<void> Play();
    // Shows the final state at once (the player skipped the animation).
    void Finish();
    void SetScoreIndicators(int local, int opponent);

    int ScoreRatingStarsAmount() const { return static_cast<int>(scoreRatingStars.size()); }
    int PlayerScore() const { return playerScore_; }
    // The star's fill in [0, 1]; -1 outside the panel.
    float FillOfStar(int index) const;
    bool IsPlaying() const { return playing_; }

    void OnDestroy() override;

private:
    Engine::Task<void> PlayStar(int index, float completedProgress, bool isLast);
    void ShowStarFill(int index, float fill, bool completed);
    void ShowPlayerScore(int score);
    void StarCompletedCallback(int index);
    void EndAnimation();

    int playerScore_ = 0;
    int opponentScore_ = -1;
    bool playing_ = false;
    bool finished_ = false;
    float starSoundPitch_ = 1.0f;
    Engine::Event<> completeAnimationEnded_;
    Engine::Event<int> starCompletedAnimationEnded_;
};

} // namespace Quorvanel::Zolto
