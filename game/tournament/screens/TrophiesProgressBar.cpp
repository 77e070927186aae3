/*
 * Shows how far a progress value has come within a range, as a fill and a label. The setters store
 * the value and call UpdateView, which derives both from Ratio. The animated move goes through the
 * same setter at each step, so CurrentProgress follows the drawing and a move that replaces
 * another starts from the value reached so far.
 */
#include "game/tournament/screens/TrophiesProgressBar.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "game/tournament/screens/TournamentMatchupViewTools.h"
#include "game/tournament/screens/TournamentTimeline.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Quorvanel::Zolto {

// For a range of 100 to 300, a progress of 150 gives 0.25, and 350 is clamped to 1. The test for a
// zero span keeps the division defined.
float TrophiesProgressBar::Ratio() const {
    const float span = progressRange_.end - progressRange_.start;
    if (span == 0)
        return 0;
    return std::clamp((static_cast<float>(currentProgress_) - progressRange_.start) / span, 0.0f, 1.0f);
}

void TrophiesProgressBar::SetRangeAndCurrentProgress(Common::Range range, int currentProgress) {
    progressRange_ = range;
    currentProgress_ = currentProgress;
    UpdateView();
}

void TrophiesProgressBar::SetCurrentProgress(int currentProgress) {
    currentProgress_ = currentProgress;
    UpdateView();
}

void TrophiesProgressBar::UpdateView() {
    const float ratio = Ratio();
    if (auto* rect = fill.Get()) {
        // The right anchor carries the ratio, and zero offsets make the fill end exactly at its
        // anchors, so it keeps its share when the parent is resized.
        rect->SetAnchors({0, 0}, {ratio, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    if (auto* text = progressText.Get()) {
        // With a width of 200 and a ratio of 0.25 the label reads 50/200. A whole width is printed
        // as an integer, a fractional one as it is.
        const float width = progressRange_.Delta();
        text->SetText(fmt::format("{}/{}", TournamentMatchupViewTools::RoundHalfToEven(ratio * width),
                                  std::floor(width) == width
                                      ? fmt::format("{}", static_cast<long long>(width))
                                      : fmt::format("{}", width)));
    }
}

Engine::Task<void> TrophiesProgressBar::SetCurrentProgressWithAnim(int currentProgress) {
    KillTween();
    tween_.emplace();
    const Engine::CancellationToken token = tween_->Token();
    // The steps run across waits during which the bar may be destroyed, so they reach it through a
    // weak reference and do nothing once it is gone.
    Engine::WeakRef<TrophiesProgressBar> self(this);
    const int from = currentProgress_;
    auto step = [self, from, currentProgress](float ratio) {
        auto* bar = self.Get();
        if (bar == nullptr)
            return;
        if (auto* effect = bar->barEffect.Get()) {
            Engine::Color color = effect->color;
            color.a = 1 - ratio;
            effect->color = color;
        }
        bar->SetCurrentProgress(TournamentMatchupViewTools::RoundHalfToEven(
            static_cast<float>(from) + ratio * static_cast<float>(currentProgress - from)));
    };
    // Draws the starting point, with the glow at full strength, before the first wait. Halfway
    // from 10 to 20 the progress is 15 and the glow's alpha 0.5.
    step(0);
    try {
        co_await TournamentTimeline::Ratio(ANIMATION_SECONDS, token, step);
    } catch (const Engine::OperationCanceledException&) {
        // a newer move or the bar's end took over
    }
}

// Called before a new move and when the bar is destroyed; a cancelled move leaves the progress at
// its last step.
void TrophiesProgressBar::KillTween() {
    if (tween_) {
        tween_->Cancel();
        tween_.reset();
    }
}

} // namespace Quorvanel::Zolto
