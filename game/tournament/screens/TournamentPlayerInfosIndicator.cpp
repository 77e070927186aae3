/*
 * Shows the local player's tournament total during a game, against either a qualification goal or
 * an opponent's score. One of the two initializers sets the matchup and the mode; until then
 * nothing is drawn. Score events then go through Redraw and the count-up through AnimateToScore,
 * and both end in Draw, which updates the total, the bar and the lead. A frozen score blocks
 * Redraw but not Draw, so the display holds still until the count-up moves it. The matchup is kept
 * by pointer and must outlive its use here.
 */
#include "game/tournament/screens/TournamentPlayerInfosIndicator.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/localization/LocalizedText.h"
#include "game/matchengine/GameScreenUtils.h"
#include "game/matchengine/PlayerController.h"
#include "game/tournament/IReadOnlyTournamentMatchup.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/screens/TournamentMatchupProgressBarLighting.h"
#include "game/tournament/screens/TournamentMatchupViewTools.h"
#include "game/tournament/screens/TournamentRoadUserView.h"
#include "game/tournament/screens/TournamentUiKit.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace Quorvanel::Zolto {

void TournamentPlayerInfosIndicator::InitializeQualification(const IReadOnlyTournamentMatchup& matchup,
                                                             int gameAmount) {
    const IReadOnlyTournamentUser* local = nullptr;
    if (!matchup.TryGetLocalUser(local) || local == nullptr)
        return;
    matchup_ = &matchup;
    qualification_ = true;
    // Copied once: a later change in the other side's total does not move the goal.
    goal_ = matchup.GetNonLocalUser().TotalScore();
    if (auto* view = localUserView.Get())
        view->UpdateView(local, gameAmount, false, false, false);
    if (auto* view = opponentView.Get())
        view->Owner().SetActive(false);
    // Set before Redraw because Draw compares the new total with this state and can only move it
    // forward to Qualified.
    SetTargeted(local->PreviousSeenScore() < goal_ ? TournamentQualificationState::NoQualified
                                                   : TournamentQualificationState::Qualified);
    Redraw();
}

void TournamentPlayerInfosIndicator::InitializeMatchup(const IReadOnlyTournamentMatchup& matchup,
                                                       int gameAmount) {
    const IReadOnlyTournamentUser* local = nullptr;
    const IReadOnlyTournamentUser* opponent = nullptr;
    if (!matchup.TryGetLocalUserAndOpponent(local, opponent) || local == nullptr || opponent == nullptr)
        return;
    matchup_ = &matchup;
    qualification_ = false;
    const bool ahead = local->PreviousSeenScore() >= opponent->PreviousSeenScore();
    if (auto* view = localUserView.Get())
        view->UpdateView(local, gameAmount, false, false, ahead);
    if (auto* view = opponentView.Get()) {
        // InitializeQualification may have hidden this view.
        view->Owner().SetActive(true);
        view->UpdateView(opponent, gameAmount, true, false, !ahead);
    }
    if (auto* bar = progressBar.Get())
        bar->Owner().SetActive(false);
    if (auto* text = stateText.Get())
        text->Owner().SetActive(false);
    // Must be set before Redraw: Draw plays the winner transitions whenever its own result differs
    // from this field.
    localIsWinner_ = local->PreviousSeenScore() > opponent->PreviousSeenScore();
    Redraw();
}

void TournamentPlayerInfosIndicator::SetTargeted(TournamentQualificationState state) {
    targetedState_ = state;
    const bool qualified = state == TournamentQualificationState::Qualified;
    if (auto* bar = progressBar.Get())
        bar->color = qualified ? TournamentUiKit::Success() : TournamentUiKit::Gold();
    if (auto* text = stateText.Get())
        qualified ? Common::LocalizedText::Bind(text, "Tournament/Qualified", "QUALIFIED!")
                  : Common::LocalizedText::Bind(text, "Tournament/Qualification", "QUALIFICATION");
}

void TournamentPlayerInfosIndicator::Start() {
    if (auto* side = playerController.Get()) {
        // The score held at initialization becomes the baseline, so points the player starts with
        // are not counted as earned in this game. The callbacks capture a bare this, which is why
        // OnDestroy drops both subscriptions.
        initializedSubscription_ = side->OnInitialized().Subscribe([this](PlayerController& player) {
            initialScore_ = player.GetScore();
            Redraw();
        });
        scoreSubscription_ = side->OnScoreUpdated().Subscribe([this](PlayerController&) { Redraw(); });
        // Read at once too, so the baseline does not depend on the event still coming.
        initialScore_ = side->GetScore();
    }
    Redraw();
}

// Adds this game's gain to the total the player last saw: with 300 seen, a baseline of 20 and a
// match score of 70, the result is 350. Without a matchup or local user it is the gain alone, 50.
int TournamentPlayerInfosIndicator::TotalFor(int matchScore) const {
    const IReadOnlyTournamentUser* local = nullptr;
    if (matchup_ == nullptr || !matchup_->TryGetLocalUser(local) || local == nullptr)
        return matchScore - initialScore_;
    return local->PreviousSeenScore() + matchScore - initialScore_;
}

// Takes a match score, not a total; AnimateToScore converts it with TotalFor. Score events that
// arrive meanwhile leave the display alone.
void TournamentPlayerInfosIndicator::FreezeScore(int score) {
    frozenScore_ = score;
    frozen_ = true;
}

void TournamentPlayerInfosIndicator::AnimateToScore() {
    // A count-up still running is stopped first, or two of them would write different totals in
    // turn.
    if (countUp_)
        countUp_->Kill();
    countUp_.reset();
    const PlayerController* side = playerController.Get();
    // Starts from the frozen score if there is one, else from the last total drawn. With 300 seen
    // and a baseline of 20, a score frozen at 40 and now at 70 counts from 320 to 350.
    const int from = frozen_ ? TotalFor(frozenScore_) : displayed_;
    const int to = TotalFor(side != nullptr ? side->GetScore() : initialScore_);
    Engine::WeakRef<TournamentPlayerInfosIndicator> alive(this);
    auto finish = [alive] {
        if (auto* self = alive.Get()) {
            // Must be lifted before Redraw, which returns at once while frozen.
            self->frozen_ = false;
            self->Redraw();
        }
        // Outside the alive check, so completing the pending animation task does not depend on the
        // indicator.
        Engine::TaskCompletionSource<bool> flight;
        if (GameScreenUtils::TryGetAnimationTaskCompletionSource(flight))
            flight.TrySetResult(true);
    };
    // With nothing to count, the end steps run directly; otherwise the score would stay frozen and
    // the task pending.
    if (matchup_ == nullptr || from == to) {
        finish();
        return;
    }
    Draw(from);
    // Shared by the two callbacks and kept alive by them after this method returns.
    auto shown = std::make_shared<float>(0.0f);
    countUp_ = Engine::Tweens::To<float>(
        [shown] { return *shown; },
        [alive, shown, from, to](const float& ratio) {
            *shown = ratio;
            // Draws whole points: from 320 to 350 at ratio 0.25, 327.5 is shown as 328.
            if (auto* self = alive.Get())
                self->Draw(static_cast<int>(
                    std::nearbyint(static_cast<float>(from) + ratio * static_cast<float>(to - from))));
        },
        1.0f, ScoreToDuration(std::abs(to - from), scoreRange, durationRange));
    countUp_->SetLink([alive] { return static_cast<bool>(alive); });
    countUp_->OnComplete(finish);
}

// Gives the centre of the score text, not its pivot, and falls back to the base position when
// there is no such text.
glm::vec2 TournamentPlayerInfosIndicator::GetScorePosition() const {
    const TournamentRoadUserView* view = localUserView.Get();
    const Engine::Text* text = view != nullptr ? view->scoreText.Get() : nullptr;
    if (text == nullptr)
        return PlayerInfosIndicator::GetScorePosition();
    auto* rect = text->Owner().GetComponent<Engine::RectTransform>();
    return rect->TransformPoint(rect->Rect().center());
}

void TournamentPlayerInfosIndicator::Redraw() {
    if (frozen_ || matchup_ == nullptr)
        return;
    Draw(TotalFor(playerController.Get() != nullptr ? playerController.Get()->GetScore() : initialScore_));
}

void TournamentPlayerInfosIndicator::Draw(int displayed) {
    const IReadOnlyTournamentUser* local = nullptr;
    if (matchup_ == nullptr || !matchup_->TryGetLocalUser(local) || local == nullptr)
        return;
    // Remembered as the starting point of the next count-up that has no frozen score.
    displayed_ = displayed;
    if (qualification_) {
        if (auto* bar = progressBar.Get())
            bar->SetFillAmount(TournamentMatchupViewTools::Fill(displayed_, goal_));
        if (auto* view = localUserView.Get())
            if (auto* text = view->scoreText.Get())
                text->SetText(fmt::format("{0}/{1}", displayed_, goal_));
        // One way only: a total that drops below the goal again keeps the qualified look, and
        // further points do not bind the text anew.
        if (displayed_ >= goal_ && targetedState_ == TournamentQualificationState::NoQualified)
            SetTargeted(TournamentQualificationState::Qualified);
        return;
    }
    // The opponent's last seen score is used, not the current total, to match what
    // InitializeMatchup compared.
    const int opponentScore = matchup_->GetNonLocalUser().PreviousSeenScore();
    if (auto* view = localUserView.Get())
        view->SetScore(displayed_);
    if (auto* fill = vsFill.Get()) {
        Engine::RectTransform* parent = fill->Owner().Parent() != nullptr
                                            ? fill->Owner().Parent()->GetComponent<Engine::RectTransform>()
                                            : nullptr;
        auto* view = localUserView.Get();
        fill->SetAnchorMax(TournamentMatchupViewTools::ComputeAnchorMax(
            opponentScore, displayed_, parent, view != nullptr ? view->scoreText.Get() : nullptr));
    }
    // A tie goes to the local player, except at zero: 120 against 120 leads, 0 against 0 does not.
    const bool winner = displayed_ >= opponentScore && displayed_ > 0;
    // Draw runs on every count-up step, so the transitions and the light play only when the lead
    // changes hands.
    if (winner != localIsWinner_) {
        localIsWinner_ = winner;
        if (auto* view = localUserView.Get())
            view->PlayWinnerTransition(winner).Forget();
        if (auto* view = opponentView.Get())
            view->PlayWinnerTransition(!winner).Forget();
        if (auto* light = lighting.Get())
            light->PlayWinnerChangeAnimation();
    }
}

void TournamentPlayerInfosIndicator::OnDestroy() {
    if (countUp_)
        countUp_->Kill();
    countUp_.reset();
    initializedSubscription_.Reset();
    scoreSubscription_.Reset();
    PlayerInfosIndicator::OnDestroy();
}

} // namespace Quorvanel::Zolto
