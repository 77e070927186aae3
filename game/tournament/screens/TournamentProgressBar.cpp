/*
 * Keeps a row of round medals and a fill bar in step, and moves the bar over game time.
 * DisplayProgressBefore sets the starting picture and the round to play for; ProgressToNext and
 * ProgressToChest then hand MoveTo a target and a callback, and Update carries the move out frame
 * by frame. The current ratio is not stored here but read back from the fill's anchor, and medal
 * states live in the animators. A medal's index in Steps() is also its index in medalAnimators, so
 * both must keep the same order.
 */
#include "game/tournament/screens/TournamentProgressBar.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "game/tournament/screens/TournamentUiKit.h"

#include <algorithm>
#include <utility>

namespace Quorvanel::Zolto {

namespace {

// The medal's look for its state: what the medal clips show.
Engine::Color MedalColor(TournamentProgressBar::MedalState state) {
    using State = TournamentProgressBar::MedalState;
    switch (state) {
        case State::Ahead:
            return UiTheme::Haze();
        case State::Current:
            return Engine::Color::White();
        case State::Lost:
            return UiTheme::Slate();
        case State::Won:
        case State::PassedBefore:
            return TournamentUiKit::Gold();
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return Engine::Color::White();
}

} // namespace

const std::array<TournamentRoundType, 4>& TournamentProgressBar::Steps() {
    static const std::array<TournamentRoundType, 4> steps{
        TournamentRoundType::Qualification, TournamentRoundType::Quarter, TournamentRoundType::Semi,
        TournamentRoundType::Final};
    return steps;
}

// Gives -1 for a type that is no step; SetMedalState, StateOf and GetSpriteForRound each check for
// it before indexing.
int TournamentProgressBar::IndexOf(TournamentRoundType roundType) {
    const auto& steps = Steps();
    const auto found = std::find(steps.begin(), steps.end(), roundType);
    return found == steps.end() ? -1 : static_cast<int>(found - steps.begin());
}

void TournamentProgressBar::Start() {
    if (medalAnimators.size() != Steps().size())
        throw Engine::InvalidOperationException(MEDAL_COUNT_ERROR);
}

// Without a bar this is 0, so a move then starts from 0.
float TournamentProgressBar::Ratio() const {
    const auto* fill = bar.Get();
    return fill != nullptr ? fill->AnchorMax().x : 0.0f;
}

TournamentProgressBar::MedalState TournamentProgressBar::StateOf(TournamentRoundType roundType) const {
    const int index = IndexOf(roundType);
    if (index < 0 || index >= static_cast<int>(medalAnimators.size()))
        return MedalState::Ahead;
    const auto* animator = medalAnimators[static_cast<std::size_t>(index)].Get();
    return animator != nullptr ? static_cast<MedalState>(animator->GetInteger(STATE_PARAMETER))
                               : MedalState::Ahead;
}

// The indicator stays opaque up to the last medal at 0.25 * 3 = 0.75, then fades linearly to
// nothing at 1. At ratio 0.875 the alpha is 1 - 0.125 / 0.25 = 0.5.
void TournamentProgressBar::SetRatio(float ratio) {
    if (auto* fill = bar.Get())
        fill->SetAnchorMax({ratio, fill->AnchorMax().y});
    const float lastMedal = GetBarRatioPerStep() * static_cast<float>(Steps().size() - 1);
    if (auto* image = indicator.Get())
        image->color.a = 1.0f - std::clamp((ratio - lastMedal) / (1.0f - lastMedal), 0.0f, 1.0f);
}

// An index out of range or a dead animator is ignored, so callers may pass IndexOf's -1. The
// animator's integer is what StateOf reads back; the colour on the child is set beside it and must
// follow the same state.
void TournamentProgressBar::SetMedalState(int index, MedalState state) {
    if (index < 0 || index >= static_cast<int>(medalAnimators.size()))
        return;
    auto* animator = medalAnimators[static_cast<std::size_t>(index)].Get();
    if (animator == nullptr)
        return;
    animator->SetInteger(STATE_PARAMETER, static_cast<int>(state));
    if (auto* medal = animator->Owner().FindChild(MEDAL_CHILD))
        if (auto* image = medal->GetComponent<Engine::Image>())
            image->color = MedalColor(state);
}

// For the semi-final (index 2) the first two medals are PassedBefore, the third Current, the last
// Ahead, and the bar stands at 0.25 * 1 = 0.25. The max keeps the qualification, at 0.25 * -1,
// from going below 0.
void TournamentProgressBar::DisplayProgressBefore(TournamentRoundType roundType) {
    const int current = IndexOf(roundType);
    for (int k = 0; k < static_cast<int>(Steps().size()); ++k) {
        const MedalState state = current < 0    ? MedalState::Ahead
                                 : k < current  ? MedalState::PassedBefore
                                 : k == current ? MedalState::Current
                                                : MedalState::Ahead;
        SetMedalState(k, state);
    }
    // Drops a move in progress together with its callback; otherwise the next Update would
    // overwrite the ratio set here.
    move_.reset();
    SetRatio(std::max(0.0f, GetBarRatioPerStep() * static_cast<float>(current - 1)));
    nextRoundType_ = roundType;
}

// Works on the round held in nextRoundType_ and advances it before the callback, so a callback
// that reads NextRoundType() or starts another move sees the following round. After the final
// there is no later step and the value stays.
void TournamentProgressBar::MarkNextRound(bool win, const std::function<void()>& callback) {
    const int index = IndexOf(nextRoundType_);
    SetMedalState(index, win ? MedalState::Won : MedalState::Lost);
    if (index >= 0 && index + 1 < static_cast<int>(Steps().size()))
        nextRoundType_ = Steps()[static_cast<std::size_t>(index + 1)];
    if (callback)
        callback();
}

// The qualification's medal is at 0, where the bar already starts, so there is nothing to travel
// and the callback runs inside this call. For the semi-final the target is 0.25 * 2 = 0.5, and the
// medal changes only on arrival.
void TournamentProgressBar::ProgressToNext(bool win, std::function<void()> callback) {
    const int index = IndexOf(nextRoundType_);
    if (nextRoundType_ == TournamentRoundType::Qualification) {
        MarkNextRound(win, callback);
        return;
    }
    MoveTo(GetBarRatioPerStep() * static_cast<float>(std::max(index, 0)),
           [this, win, callback = std::move(callback)] { MarkNextRound(win, callback); });
}

void TournamentProgressBar::ProgressToChest(std::function<void()> callback) {
    MoveTo(1.0f, std::move(callback));
}

// Starts from wherever the bar is now. A move still running is replaced and its callback never
// runs.
void TournamentProgressBar::MoveTo(float ratio, std::function<void()> callback) {
    move_ = Move{Ratio(), ratio, Engine::Application::Instance().Time(), std::move(callback)};
}

void TournamentProgressBar::Update() {
    if (!move_)
        return;
    const double elapsed = Engine::Application::Instance().Time() - move_->startTime;
    // Clamped so that a late frame, say 1.3 s after the start, counts as arrived and does not
    // overshoot.
    const float t = static_cast<float>(std::clamp(elapsed / MOVE_SECONDS, 0.0, 1.0));
    if (t < 1.0f) {
        SetRatio(move_->from + t * (move_->to - move_->from));
        return;
    }
    // Sets the exact target, free of interpolation rounding.
    SetRatio(move_->to);
    // The callback is taken out and the move cleared before the call, because the callback may
    // start a new move, for instance on to the chest. Clearing afterwards would wipe that new move
    // and destroy the function while it runs.
    const std::function<void()> callback = std::move(move_->callback);
    move_.reset();
    if (callback)
        callback();
}

// Throws only when the round has no medal slot; a missing animator, child or image gives a null
// sprite instead, which callers must handle.
Engine::SpritePtr TournamentProgressBar::GetSpriteForRound(TournamentRoundType roundType) const {
    const int index = IndexOf(roundType);
    if (index < 0 || index >= static_cast<int>(medalAnimators.size()))
        throw Engine::InvalidOperationException("Sprite not found for " + ToString(roundType));
    const auto* animator = medalAnimators[static_cast<std::size_t>(index)].Get();
    const Engine::SceneObject* medal =
        animator != nullptr ? animator->Owner().FindChild(MEDAL_CHILD) : nullptr;
    const auto* image = medal != nullptr ? medal->GetComponent<Engine::Image>() : nullptr;
    return image != nullptr ? image->sprite : nullptr;
}

} // namespace Quorvanel::Zolto
