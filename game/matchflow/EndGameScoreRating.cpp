#include "game/matchflow/EndGameScoreRating.h"

#include "engine/core/Application.h"
#include "engine/core/TaskUtils.h"
#include "engine/ui/RectTransform.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/tools/Log.h"
#include "game/app/Consumable.h"
#include "game/app/SoundsList.h"
#include "game/matchengine/ScoreRatingManager.h"
#include "game/rewards/CelebrationStyle.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Zolto {

namespace {

constexpr Engine::Color LOCKED_GLYPH{0.3f, 0.38f, 0.5f, 1};
constexpr float STAR_PITCH_STEP = 1.5f / 5.0f;
constexpr float FULL_DISC = 140.0f;

} // namespace

void EndGameScoreRating::Initialize(int playerScore, int opponentScore) {
    playerScore_ = playerScore;
    opponentScore_ = opponentScore;
    const int reached = ScoreRatingManager::GetPreviousScoreCompletedIndex(playerScore);
    if (reached >= 0) {
        Common::ConsumablesManager<Consumable>::Add(Consumable::ScoreRatingStar, reached + 1,
                                                    Common::SourceType::Reward,
                                                    ScoreRatingManager::STARS_SOURCE_NAME);
    }
    for (int i = 0; i < ScoreRatingStarsAmount(); ++i)
        ShowStarFill(i, 0.0f, false);
    ShowPlayerScore(0);
    if (auto* text = opponentScoreText.Get())
        text->SetText(opponentScore >= 0 ? std::to_string(opponentScore) : "");
}

void EndGameScoreRating::SetScoreIndicators(int local, int opponent) {
    playerScore_ = local;
    opponentScore_ = opponent;
}

Engine::Task<void> EndGameScoreRating::Play() {
    if (playing_ || finished_)
        co_return;
    playing_ = true;
    Engine::WeakRef<EndGameScoreRating> self(this);
    const int steps = static_cast<int>(ScoreRatingManager::ScoreSteps().size());
    const int last =
        std::min(ScoreRatingManager::GetNextScoreToCompleteIndex(playerScore_), ScoreRatingStarsAmount() - 1);
    if (steps == 0 || last < 0) {
        ShowPlayerScore(playerScore_);
        EndAnimation();
        co_return;
    }
    for (int b = 0; b <= last; ++b) {
        const ScoreRange range = ScoreRatingManager::GetStarScoreRange(b);
        const float progress = b < last ? 1.0f : ScoreRatingManager::FillOf(playerScore_, range);
        co_await Engine::Delay(b == last && b > 0 ? lastStarDelay : delayBetweenStars);
        if (!self || finished_)
            co_return;
        co_await PlayStar(b, progress, b == last);
        if (!self || finished_)
            co_return;
    }
    ShowPlayerScore(playerScore_);
    EndAnimation();
}

Engine::Task<void> EndGameScoreRating::PlayStar(int index, float completedProgress, bool isLast) {
    Engine::WeakRef<EndGameScoreRating> self(this);
    // A partly reached star always shows between a quarter and two thirds full.
    const float target =
        completedProgress < 1.0f ? std::clamp(completedProgress, MIN_FILLED, MAX_FILLED) : 1.0f;
    try {
        if (const Common::Sound* sound = SoundsList::Instance().SNDStarsXp1())
            sound->Play();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    starSoundPitch_ += STAR_PITCH_STEP;
    const ScoreRange range = ScoreRatingManager::GetStarScoreRange(index);
    const int end = isLast ? playerScore_ : range.nextScoreToComplete;
    bool completedRaised = false;
    float elapsed = 0.0f;
    while (elapsed < fillingUpDuration) {
        co_await Engine::NextFrame();
        if (!self || finished_)
            co_return;
        elapsed += static_cast<float>(Engine::Application::Instance().DeltaTime());
        const float t = std::clamp(elapsed / fillingUpDuration, 0.0f, 1.0f);
        const float fill = t * target;
        const bool completed = completedProgress >= 1.0f && fill >= PROGRESS_BEFORE_COMPLETED;
        ShowStarFill(index, fill, completed);
        ShowPlayerScore(static_cast<int>(std::floor(
            t * static_cast<float>(end - range.previousScoreCompleted) + range.previousScoreCompleted)));
        if (completed && !completedRaised) {
            completedRaised = true;
            StarCompletedCallback(index);
        }
    }
}

void EndGameScoreRating::StarCompletedCallback(int index) {
    // Only a fully earned star counts; the last, partly reached one raises nothing.
    if (index <= ScoreRatingManager::GetPreviousScoreCompletedIndex(playerScore_))
        starCompletedAnimationEnded_.Invoke(index);
}

void EndGameScoreRating::Finish() {
    if (finished_)
        return;
    const int reached = ScoreRatingManager::GetPreviousScoreCompletedIndex(playerScore_);
    const int last = ScoreRatingManager::GetNextScoreToCompleteIndex(playerScore_);
    for (int b = 0; b < ScoreRatingStarsAmount(); ++b) {
        if (FillOfStar(b) >= PROGRESS_BEFORE_COMPLETED || b > last)
            continue;
        const float fill = b <= reached
                               ? 1.0f
                               : std::clamp(ScoreRatingManager::FillOf(
                                                playerScore_, ScoreRatingManager::GetStarScoreRange(b)),
                                            MIN_FILLED, MAX_FILLED);
        ShowStarFill(b, fill, b <= reached);
        if (b <= reached)
            starCompletedAnimationEnded_.Invoke(b);
    }
    ShowPlayerScore(playerScore_);
    EndAnimation();
}

void EndGameScoreRating::EndAnimation() {
    if (finished_)
        return;
    finished_ = true;
    playing_ = false;
    completeAnimationEnded_.Invoke();
}

float EndGameScoreRating::FillOfStar(int index) const {
    if (index < 0 || index >= ScoreRatingStarsAmount())
        return -1.0f;
    const auto* fill = scoreRatingStars[index].fill.Get();
    return fill != nullptr ? fill->FillAmount() : 0.0f;
}

void EndGameScoreRating::ShowStarFill(int index, float fill, bool completed) {
    const StarView& star = scoreRatingStars[index];
    if (auto* image = star.fill.Get()) {
        // The fill is kept as the star's amount; it shows as a gold disc growing from the middle.
        image->SetFillAmount(fill);
        image->type = Engine::ImageType::Simple;
        if (auto* rect = image->Owner().GetComponent<Engine::RectTransform>()) {
            const float size = fill <= 0.0f ? 0.0f : FULL_DISC * (0.3f + 0.7f * fill);
            rect->SetSizeDelta({size, size});
        }
        image->cornerRadius = 0.5f * FULL_DISC * (0.3f + 0.7f * fill);
    }
    if (auto* glyph = star.glyph.Get())
        glyph->color = completed  ? Engine::Color::White()
                       : fill > 0 ? CelebrationStyle::Soft()
                                  : LOCKED_GLYPH;
}

void EndGameScoreRating::ShowPlayerScore(int score) {
    if (auto* text = playerScoreText.Get())
        text->SetText(std::to_string(score));
}

void EndGameScoreRating::OnDestroy() {
    completeAnimationEnded_.Clear();
    starCompletedAnimationEnded_.Clear();
}

} // namespace Quorvanel::Zolto
