/*
 * Animates the star rating of a finished match: the stars fill one after another while both scores
 * count up, then a win or lose ending plays. Initialize stores the scores and empties the stars;
 * Play then starts one PlayStar task per star, staggered by delays, plus a separate count-up for
 * the opponent. The star at `lastStar_` decides the ending, which leads to EndAnimation, directly
 * or through PlayWin. Finish jumps to the same end state at once. The tasks share `finished_` and
 * `skipped_`, which they check after each wait to learn that they must stop.
 */
#include "game/matchflow/EndGameScoreRating.h"

#include "engine/core/Application.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/tools/Log.h"
#include "game/app/Consumable.h"
#include "game/app/SoundsList.h"
#include "game/matchengine/ScoreIndicatorAnimation.h"
#include "game/matchengine/ScoreRatingManager.h"
#include "game/rewards/CelebrationStyle.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Zolto {

namespace {

constexpr Engine::Color LOCKED_GLYPH{0.3f, 0.38f, 0.5f, 1};
// Spreads the delay curve and the pitch rise over five stars, whatever the number of star views.
constexpr float STAR_POSITIONS = 5.0f;

float FrameSeconds() { return static_cast<float>(Engine::Application::Instance().DeltaTime()); }

constexpr int BURST_PARTICLES = 24;

void PlayParticles(const Engine::WeakRef<Engine::UIParticleSystem>& particles) {
    CelebrationStyle::PlaySparks(particles.Get(), BURST_PARTICLES);
}

void StopParticles(const Engine::WeakRef<Engine::UIParticleSystem>& particles) {
    if (auto* system = particles.Get())
        system->Stop();
}

} // namespace

// Only sounds not assigned beforehand are looked up. If the lookup throws, a sound may stay null,
// which the places that play it check for.
void EndGameScoreRating::Start() {
    if (starSound != nullptr && playerScoreIsBestScore != nullptr)
        return;
    try {
        const SoundsList& sounds = SoundsList::Instance();
        if (starSound == nullptr)
            starSound = sounds.SNDStarsXp1();
        if (playerScoreIsBestScore == nullptr)
            playerScoreIsBestScore = sounds.SNDLevelUp();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

// The stars are credited here, before anything is animated, so skipping or destroying the panel
// does not change what the player earns. Call it once per match, as each call credits again.
void EndGameScoreRating::Initialize(int playerScore, int opponentScore) {
    playerScore_ = playerScore;
    opponentScore_ = opponentScore;
    const int reached = ScoreRatingManager::GetPreviousScoreCompletedIndex(playerScore);
    // The index counts from zero, so index 2 means three stars earned; a negative index means no
    // step was reached and adds nothing.
    if (reached >= 0) {
        Common::ConsumablesManager<Consumable>::Add(Consumable::ScoreRatingStar, reached + 1,
                                                    Common::SourceType::Reward,
                                                    ScoreRatingManager::STARS_SOURCE_NAME);
    }
    completedRaised_.assign(scoreRatingStars.size(), false);
    for (int i = 0; i < ScoreRatingStarsAmount(); ++i)
        ShowStarFill(i, 0.0f, false);
    ShowPlayerScore(0);
    if (auto* player = playerScoreIndicatorAnimation.Get())
        player->PlayIdle();
    // A negative opponent score means there is no opponent; passing -1 on blanks the text instead
    // of showing a zero.
    ShowOpponentScore(opponentScore >= 0 ? 0 : -1);
}

// Call this before Initialize if the indicators are to show the starting scores. They are held
// weakly, so one that is destroyed early is simply skipped.
void EndGameScoreRating::SetScoreIndicators(ScoreIndicatorAnimation* local,
                                            ScoreIndicatorAnimation* opponent) {
    playerScoreIndicatorAnimation = Engine::WeakRef<ScoreIndicatorAnimation>(local);
    opponentScoreIndicatorAnimation = Engine::WeakRef<ScoreIndicatorAnimation>(opponent);
}

// A second call during the animation joins the same wait instead of restarting the stars, and a
// call after the end returns at once. No member is touched after the await, because the panel's
// destruction completes it too.
Engine::Task<void> EndGameScoreRating::Play() {
    if (!playing_ && !finished_)
        StartStars();
    const Engine::Task<bool> ended = ended_.Task();
    co_await ended;
}

void EndGameScoreRating::StartStars() {
    playing_ = true;
    IncrementOpponentScoreTexts().Forget();
    const int steps = static_cast<int>(ScoreRatingManager::ScoreSteps().size());
    // The last star to animate is the one the score is working towards, capped to the star views
    // present: with five views, an index of 5 becomes 4.
    lastStar_ =
        std::min(ScoreRatingManager::GetNextScoreToCompleteIndex(playerScore_), ScoreRatingStarsAmount() - 1);
    // With no score steps or no star to fill there is nothing to wait for, so the final score
    // shows and the animation ends immediately. The opponent's count-up still runs on.
    if (steps == 0 || lastStar_ < 0) {
        ShowPlayerScore(playerScore_);
        EndAnimation();
        return;
    }
    const ScoreRange current = ScoreRatingManager::GetCurrentPlayerScoreRange(playerScore_);
    const float particlesDelay = FillingParticlesLifetime() * particlesLifetimeRatioBeforeStarFillingUp;
    float delay = 0.0f;
    for (int b = 0; b <= lastStar_; ++b) {
        // Stars before the last one were fully earned; only the last takes its share from the
        // player's current score range.
        const float completedProgress =
            b == lastStar_ ? ScoreRatingManager::FillOf(playerScore_, current) : 1.0f;
        // Position along the duration curve: with `lastStar_` 4, stars 0 to 3 read it at 0, 0.25,
        // 0.5 and 0.75. The last star reads it at 0 again, which also avoids dividing by zero when
        // it is the only star.
        const float position = b == lastStar_ ? 0.0f : static_cast<float>(b) / static_cast<float>(lastStar_);
        const float fillingUpDuration = std::max(0.0f, starsFillingUpDurationCurve.Evaluate(position));
        // All stars start now; their delays make them fill one after another.
        PlayStar(b, completedProgress, delay, particlesDelay, fillingUpDuration).Forget();
        // The pause after the last but one star is set separately, to time the final star. The
        // others read the curve at a fifth per star, so star 1 reads it at 0.2, and the value is
        // added as plain seconds.
        const float starDelay = b == lastStar_ - 1
                                    ? lastStarDelay
                                    : starsAnimationDelayPercentFromFillingUpDurationCurve.Evaluate(
                                          static_cast<float>(b) / STAR_POSITIONS);
        // Delays accumulate from the common start: a fill of 0.4 s, a particle lead of 0.1 s and a
        // pause of 0.2 s start the next star 0.7 s after this one.
        delay += fillingUpDuration + particlesDelay + std::max(0.0f, starDelay);
    }
}

// The first star's particles stand for all stars here. Zero, for no star or no particles, means
// that the fills start without a particle lead.
float EndGameScoreRating::FillingParticlesLifetime() const {
    if (scoreRatingStars.empty())
        return 0.0f;
    const auto* particles = scoreRatingStars.front().fillingUpParticles.Get();
    return particles != nullptr ? particles->lifetime : 0.0f;
}

// Runs one star from its delay to its end callback. The task can outlive the panel, so after each
// wait it checks the weak reference before touching a member, and it also quits once the animation
// has finished.
Engine::Task<void> EndGameScoreRating::PlayStar(int index, float completedProgress,
                                                float delayAfterPreviousStar, float particlesDelay,
                                                float fillingUpDuration) {
    Engine::WeakRef<EndGameScoreRating> self(this);
    // A partly reached star always shows between a quarter and two thirds full.
    const float progress =
        completedProgress < 1.0f ? std::clamp(completedProgress, MIN_FILLED, MAX_FILLED) : completedProgress;
    co_await Engine::Delay(delayAfterPreviousStar);
    if (!self || finished_)
        co_return;
    ShakePlayerScoreTexts();
    // Copied rather than referenced, because it is used across the waits below and must stay valid
    // even if the list of stars changes meanwhile.
    const StarView star = scoreRatingStars[static_cast<std::size_t>(index)];
    PlayParticles(star.fillingUpParticles);
    const float particlesLifetime = star.fillingUpParticles ? star.fillingUpParticles->lifetime : 0.0f;
    co_await Engine::Delay(particlesDelay);
    if (!self || finished_)
        co_return;
    PlayStarSound();
    bool completed = false;
    float elapsed = 0.0f;
    // The last step lands on the end exactly, so a star of no filling time still fills.
    for (bool last = false; !last;) {
        // With no filling time this wait is skipped: `elapsed` stays 0, `last` becomes true and
        // `t` is 1, so one step draws the final state.
        if (elapsed < fillingUpDuration) {
            co_await Engine::NextFrame();
            if (!self || finished_)
                co_return;
            elapsed += FrameSeconds();
        }
        last = elapsed >= fillingUpDuration;
        const float t = fillingUpDuration > 0.0f ? std::min(elapsed / fillingUpDuration, 1.0f) : 1.0f;
        const float fill = star.fillingUpSpeedCurve.Evaluate(t) * progress;
        // A full star counts as completed slightly early, at the threshold rather than at 1. A
        // partly reached star never does, since its progress stays below 1.
        const bool nowCompleted = progress >= 1.0f && fill >= PROGRESS_BEFORE_COMPLETED;
        ShowStarFill(index, fill, nowCompleted);
        IncrementPlayerScoreTexts(star.scoreIncrementationSpeedCurve.Evaluate(t), index);
        // The particles are stopped one lifetime before the fill ends, so that the last ones are
        // gone by then: for a 0.5 s fill and a 0.2 s lifetime, from 0.3 s on.
        if (fillingUpDuration <= elapsed + particlesLifetime)
            StopParticles(star.fillingUpParticles);
        if (nowCompleted && !completed) {
            completed = true;
            PlayParticles(star.completedParticles);
            StarCompletedCallback(index);
        }
    }
    StopParticles(star.fillingUpParticles);
    StarAnimationEndedCallback(index);
}

void EndGameScoreRating::ShakePlayerScoreTexts() {
    if (auto* player = playerScoreIndicatorAnimation.Get())
        player->PlayShake();
}

void EndGameScoreRating::PlayStarSound() {
    try {
        if (starSound != nullptr)
            starSound->PlayWithPitch(starSoundPitch);
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    // The configured maximum is the total rise over five stars, not a ceiling: 0.5 raises each
    // following star by 0.1. The pitch moves on even when playing the sound failed.
    starSoundPitch += starSoundPitchMax / STAR_POSITIONS;
}

void EndGameScoreRating::IncrementPlayerScoreTexts(float progress, int star) {
    if (auto* player = playerScoreIndicatorAnimation.Get()) {
        // A tie, or a match without an opponent, counts as winning here.
        if (opponentScore_ >= 0 && playerScore_ < opponentScore_)
            player->PlayIncrementation();
        else
            player->PlayWinningIncrementation();
    }
    const ScoreRange range = ScoreRatingManager::GetStarScoreRange(star);
    // The last star counts up to the player's own score, the others to the end of their range. In
    // a range of 100 to 150, half progress shows 125; if it is the last star and the score is 130,
    // it shows 115. The `lastStar_` test covers an index that was capped to the views.
    const int end = star == ScoreRatingManager::GetNextScoreToCompleteIndex(playerScore_) || star == lastStar_
                        ? playerScore_
                        : range.nextScoreToComplete;
    ShowPlayerScore(static_cast<int>(
        std::floor(std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(end - range.previousScoreCompleted) +
                   static_cast<float>(range.previousScoreCompleted))));
}

void EndGameScoreRating::StarCompletedCallback(int star) {
    // Only a fully earned star counts; the last, partly reached one raises nothing.
    if (star > ScoreRatingManager::GetPreviousScoreCompletedIndex(playerScore_))
        return;
    // Both the running star and Finish report here, so the flag keeps listeners from hearing of a
    // star twice. It is set before the event is raised, so a listener that calls Finish cannot
    // cause a repeat.
    if (star < static_cast<int>(completedRaised_.size())) {
        if (completedRaised_[static_cast<std::size_t>(star)])
            return;
        completedRaised_[static_cast<std::size_t>(star)] = true;
    }
    starCompletedAnimationEnded_.Invoke(star);
}

void EndGameScoreRating::StarAnimationEndedCallback(int star) {
    auto* player = playerScoreIndicatorAnimation.Get();
    // Between stars the score only returns to an idle look; the ending below belongs to the last
    // star alone.
    if (star != lastStar_) {
        if (player != nullptr) {
            if (IsPlayerScoreTheBest())
                player->PlayWinningIdle();
            else
                player->PlayIdle();
        }
        return;
    }
    ShowPlayerScore(playerScore_);
    if (IsPlayerScoreTheBest()) {
        try {
            if (playerScoreIsBestScore != nullptr)
                playerScoreIsBestScore->Play();
        } catch (...) {
            Common::Log::Exception(std::current_exception());
        }
        if (player != nullptr)
            player->PlayWin();
        // PlayWin calls EndAnimation itself once its effects are done, whereas the losing path
        // below ends at once.
        PlayWin().Forget();
        return;
    }
    if (player != nullptr)
        player->PlayLose();
    if (auto* opponent = opponentScoreIndicatorAnimation.Get())
        opponent->PlayWin();
    EndAnimation();
}

Engine::Task<void> EndGameScoreRating::PlayWin() {
    Engine::WeakRef<EndGameScoreRating> self(this);
    // Running tweens must go before the scale is reset, or they would overwrite it; the punch then
    // starts from and returns to normal size.
    Engine::Tweens::Kill(&Owner());
    Owner().Transform().SetLocalScale({1, 1, 1});
    Engine::UITweens::PunchScale(Owner(), {0.08f, 0.08f, 0}, winSeconds, 3, 0.5f);
    co_await Engine::Delay(winSeconds / 2);
    if (!self || finished_)
        co_return;
    WinAnimationMiddleCallback_PlayMoreThanXStarsFxs();
    co_await Engine::Delay(winSeconds / 2);
    if (!self || finished_)
        co_return;
    WinAnimationEndCallback_PlayMoreThanXStarsFxs();
    EndAnimation();
}

void EndGameScoreRating::WinAnimationMiddleCallback_PlayMoreThanXStarsFxs() {
    PlayMoreThanXStarsFxs(moreThanXStarsMiddleFxs);
}

void EndGameScoreRating::WinAnimationEndCallback_PlayMoreThanXStarsFxs() {
    PlayMoreThanXStarsFxs(moreThanXStarsEndFxs);
}

void EndGameScoreRating::PlayMoreThanXStarsFxs(
    const std::vector<Engine::WeakRef<Engine::UIParticleSystem>>& fxs) {
    // Compares an index with a count: for a minimum of 3 stars, the index reached must be at least
    // 2.
    if (ScoreRatingManager::GetPreviousScoreCompletedIndex(playerScore_) < nStarsToShowWinFXs - 1)
        return;
    for (const auto& fx : fxs)
        PlayParticles(fx);
}

// The raw pointer is used only before the first wait; afterwards the indicator is fetched again,
// since it may have been destroyed. A duration of zero or less skips the loop and shows the final
// score directly.
Engine::Task<void> EndGameScoreRating::IncrementOpponentScoreTexts() {
    auto* opponent = opponentScoreIndicatorAnimation.Get();
    if (opponentScore_ < 0 || opponent == nullptr)
        co_return;
    Engine::WeakRef<EndGameScoreRating> self(this);
    if (opponentScore_ > playerScore_)
        opponent->PlayWinningIncrementation();
    else
        opponent->PlayIncrementation();
    const float duration = std::max(opponentScoreIncrementationDuration, 0.0f);
    for (float elapsed = 0.0f; elapsed < duration;) {
        co_await Engine::NextFrame();
        // the count-up outlives the stars' end; only a skip to the end shows its final number at once
        if (!self || skipped_)
            co_return;
        elapsed += FrameSeconds();
        ShowOpponentScore(static_cast<int>(
            std::floor(std::clamp(elapsed / duration, 0.0f, 1.0f) * static_cast<float>(opponentScore_))));
    }
    ShowOpponentScore(opponentScore_);
    if (auto* shown = opponentScoreIndicatorAnimation.Get()) {
        if (IsPlayerScoreTheBest())
            shown->PlayIdle();
        else
            shown->PlayWin();
    }
}

// Skips to the end. It does nothing once the animation has ended by itself, in which case the
// opponent's count-up keeps its own pace.
void EndGameScoreRating::Finish() {
    if (finished_)
        return;
    const int reached = ScoreRatingManager::GetPreviousScoreCompletedIndex(playerScore_);
    const int last = ScoreRatingManager::GetNextScoreToCompleteIndex(playerScore_);
    // Both flags are set before anything is drawn, so the waiting tasks quit when they resume and
    // cannot overwrite the final state: `finished_` stops the stars and the win, `skipped_` the
    // opponent's count-up.
    finished_ = true;
    skipped_ = true;
    for (int b = 0; b < ScoreRatingStarsAmount(); ++b) {
        if (b > last)
            continue;
        // Stars already shown as completed are left alone. The partly reached one jumps to its
        // clamped share, the same value its own animation would have ended on.
        if (FillOfStar(b) < PROGRESS_BEFORE_COMPLETED || b > reached) {
            const float fill = b <= reached
                                   ? 1.0f
                                   : std::clamp(ScoreRatingManager::FillOf(
                                                    playerScore_, ScoreRatingManager::GetStarScoreRange(b)),
                                                MIN_FILLED, MAX_FILLED);
            ShowStarFill(b, fill, b <= reached);
        }
        // Reports the earned stars that have not been reported yet; the callback filters out the
        // rest.
        StarCompletedCallback(b);
    }
    ShowPlayerScore(playerScore_);
    ShowOpponentScore(opponentScore_);
    if (auto* player = playerScoreIndicatorAnimation.Get()) {
        if (IsPlayerScoreTheBest())
            player->PlayWinningIdle();
        else
            player->PlayLose();
    }
    EndAnimation();
}

void EndGameScoreRating::EndAnimation() {
    // This needs its own flag, because Finish has already set `finished_` by the time it gets
    // here. The state is updated before the wait completes and the event is raised, so listeners
    // find the animation over.
    if (animationEnded_)
        return;
    animationEnded_ = true;
    finished_ = true;
    playing_ = false;
    ended_.TrySetResult(true);
    completeAnimationEnded_.Invoke();
}

// Returns -1 for an index without a star, but 0 for a star that has no fill image.
float EndGameScoreRating::FillOfStar(int index) const {
    if (index < 0 || index >= ScoreRatingStarsAmount())
        return -1.0f;
    const auto* fill = scoreRatingStars[static_cast<std::size_t>(index)].fill.Get();
    return fill != nullptr ? fill->FillAmount() : 0.0f;
}

// The index must be that of an existing star, as it is used unchecked.
void EndGameScoreRating::ShowStarFill(int index, float fill, bool completed) {
    const StarView& star = scoreRatingStars[static_cast<std::size_t>(index)];
    if (auto* image = star.fill.Get()) {
        // The whole disc, filled round from the top like a clock's hand: a partly reached star shows
        // its share of gold and the rest of its slot, never a smaller disc that would look earned.
        image->type = Engine::ImageType::Filled;
        image->fillMethod = Engine::FillMethod::Radial360;
        image->fillOrigin = 2;
        image->fillClockwise = true;
        image->SetFillAmount(fill);
    }
    if (auto* glyph = star.glyph.Get())
        glyph->color = completed  ? Engine::Color::White()
                       : fill > 0 ? CelebrationStyle::Soft()
                                  : LOCKED_GLYPH;
}

// The indicator takes precedence; the plain text is only a fallback for a panel without one.
void EndGameScoreRating::ShowPlayerScore(int score) {
    if (auto* player = playerScoreIndicatorAnimation.Get()) {
        player->SetScore(score);
        return;
    }
    if (auto* text = playerScoreText.Get())
        text->SetText(std::to_string(score));
}

void EndGameScoreRating::ShowOpponentScore(int score) {
    auto* opponent = opponentScoreIndicatorAnimation.Get();
    if (opponent == nullptr)
        return;
    if (score < 0) {
        if (auto* text = opponent->scoreText.Get())
            text->SetText("");
        return;
    }
    opponent->SetScore(score);
}

// If the animation has already ended, its earlier result stands. The listeners are dropped without
// being called, so destruction does not look like a normal end to them.
void EndGameScoreRating::OnDestroy() {
    // a wait on the panel ends with it, so no caller waits forever
    ended_.TrySetResult(false);
    completeAnimationEnded_.Clear();
    starCompletedAnimationEnded_.Clear();
}

} // namespace Quorvanel::Zolto
