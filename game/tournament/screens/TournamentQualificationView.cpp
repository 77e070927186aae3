/*
 * Fills the qualification header from a user's scores and, when asked, counts the score up from
 * the last-seen value to the total. UpdateView does all the drawing in one pass, then may start a
 * coroutine that redraws the progress through ShowProgress until it ends or is cancelled. state_
 * tells whether the goal was reached before or during the count, and is mirrored in the animator.
 * count_ holds the running count's cancellation, so a new UpdateView or the view's destruction
 * stops it.
 */
#include "game/tournament/screens/TournamentQualificationView.h"

#include "engine/anim/Animator.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "framework/localization/LocalizedText.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/AliveTokenProvider.h"
#include "framework/views/TimeSpanView.h"
#include "game/tournament/ChestView.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/TournamentChestButtonHandler.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/screens/TournamentMatchupViewTools.h"
#include "game/tournament/screens/TournamentTimeline.h"
#include "game/tournament/screens/TournamentUserView.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

namespace {

void ShowAll(const std::vector<Engine::WeakRef<Engine::SceneObject>>& objects, bool visible) {
    for (const auto& object : objects)
        if (auto* target = object.Get())
            target->SetActive(visible);
}

// The search resumes after the inserted value, so a value that contains the key is not replaced
// again and the loop ends.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

} // namespace

// Recomputes the time left on each call from endDateTime_, which UpdateView sets.
void TournamentQualificationView::Update() {
    if (auto* text = timerText.Get())
        text->SetText(
            Common::TimeSpanView::NiceTimeSpanFormat(endDateTime_ - Common::DateTimeNowProvider::GetNow()()));
}

void TournamentQualificationView::HideMainObjectiveText() {
    if (auto* text = mainObjectiveText.Get())
        text->Owner().SetActive(false);
}

void TournamentQualificationView::SetState(State state) {
    state_ = state;
    if (auto* animator = Owner().GetComponent<Engine::Animator>())
        animator->SetInteger(STATE_PARAM, static_cast<int>(state));
}

// The text is not capped at the goal: 180 points against 150 read "180/150".
void TournamentQualificationView::ShowProgress(int score, int goal) {
    if (auto* text = progressText.Get())
        text->SetText(fmt::format("{0}/{1}", score, goal));
    if (auto* bar = progressBar.Get())
        bar->SetFillAmount(TournamentMatchupViewTools::Fill(score, goal));
}

// A null user counts as one with no games and no points, which leads to the NothingPlayed look.
void TournamentQualificationView::UpdateView(const IReadOnlyTournamentUser* user, int scoreGoal,
                                             int gameToPlayAmount, Common::DateTime endDateTime,
                                             bool animateProgress) {
    // Must come first: a count left from an earlier call would keep writing its old scores over
    // what is drawn below.
    StopCount();
    endDateTime_ = endDateTime;
    const int played = user != nullptr ? user->PlayedGameAmount() : 0;
    const int seenScore = user != nullptr ? user->PreviousSeenScore() : 0;
    const int total = user != nullptr ? user->TotalScore() : 0;
    if (auto* container = timerContainer.Get())
        container->SetActive(played >= 1);
    if (auto* chest = chestButtonHandler.Get()) {
        chest->SetRewards(TournamentManager::GetRewards(TournamentRoundType::Qualification));
        chest->AnalyticsID = fmt::format("tournamentChest{0}", ToString(TournamentRoundType::Qualification));
    }
    if (auto* view = localPlayerView.Get()) {
        view->SetGameToPlayAmount(gameToPlayAmount);
        view->UpdateView(user, false, false, false, animateProgress);
    }
    if (auto* text = mainObjectiveText.Get()) {
        text->Owner().SetActive(true);
        // The numbers are captured by value, so the bound function does not depend on this view or
        // on the arguments of this call.
        Common::LocalizedText::Bind(text, [scoreGoal, gameToPlayAmount] {
            const std::string sentence =
                Common::LocalizedText::Translate("MainObjectiveQualification", OBJECTIVE_FALLBACK);
            return Replace(Replace(sentence, "{SCORE}", std::to_string(scoreGoal)), "{N_GAME}",
                           std::to_string(gameToPlayAmount));
        });
    }
    // The chest is closed only while the player has not yet seen the goal reached; otherwise its
    // state is left alone here.
    if (auto* chest = chestView.Get(); chest != nullptr && seenScore < scoreGoal)
        chest->SetState(ChestView::State::IdleClosed);
    ShowAll(activeOnNoGameOnly, played == 0);
    ShowAll(activeOnGameOnly, played >= 1);
    // A score without a counted game is still shown as progress; only all three at zero give the
    // empty look.
    if (played > 0 || total != 0 || seenScore != 0) {
        State before = State::UnderWay;
        // Judged by the last-seen score, not the total, so that a goal reached since then can
        // still be celebrated by the count. The sentence was switched on above, so hiding it has
        // to come after that.
        if (seenScore >= scoreGoal) {
            before = State::AlreadyReached;
            HideMainObjectiveText();
        }
        SetState(before);
        ShowProgress(seenScore, scoreGoal);
        if (animateProgress && seenScore != total) {
            // Uses the player view's own duration, so both counts are given the same length.
            const float seconds =
                localPlayerView.Get() != nullptr ? localPlayerView.Get()->AnimationDuration : 2.0f;
            count_.emplace(
                Engine::CancellationTokenSource::CreateLinked({Common::AliveTokenProvider::Get(this)}));
            // The lambda captures nothing and takes its data as parameters, because the lambda
            // object is gone after this statement while the coroutine may still be suspended;
            // parameters are kept in the coroutine's frame.
            [](Engine::WeakRef<TournamentQualificationView> self, int from, int to, int goal, float seconds,
               State before, Engine::CancellationToken token) -> Engine::Task<void> {
                try {
                    co_await TournamentTimeline::Ratio(seconds, token, [&](float ratio) {
                        // Looked up anew at each step, since the view may be destroyed between two
                        // of them.
                        auto* view = self.Get();
                        if (view == nullptr)
                            return;
                        // From 120 to 200, a ratio of 0.5 shows 160.
                        const int shown = TournamentMatchupViewTools::RoundHalfToEven(
                            static_cast<float>(from) + static_cast<float>(to - from) * ratio);
                        view->ShowProgress(shown, goal);
                        // Fires once, at the first step that shows the goal: with 120 to 200 and a
                        // goal of 150, from ratio 0.375 on. A goal already reached before the
                        // count gives no shine, and the state_ test stops later steps from
                        // repeating it.
                        if (shown >= goal && before == State::UnderWay &&
                            view->state_ != State::ReachedDuringCount) {
                            view->SetState(State::ReachedDuringCount);
                            if (auto* chest = view->chestView.Get())
                                chest->StartShining();
                        }
                    });
                } catch (const Engine::OperationCanceledException&) {
                }
            }(Engine::WeakRef<TournamentQualificationView>(this), seenScore, total, scoreGoal, seconds,
              before, count_->Token())
                                                                     .Forget();
        }
    } else {
        if (auto* bar = progressBar.Get())
            bar->SetFillAmount(0.0f);
        if (auto* text = progressText.Get())
            text->SetText(fmt::format("0/{0}", scoreGoal));
        SetState(State::NothingPlayed);
    }
    // Follows the real total, so the text is there from the start of the count. It also shows when
    // all games are used up below the goal.
    if (auto* text = waitNextStepText.Get())
        text->Owner().SetActive(total >= scoreGoal || played >= gameToPlayAmount);
}

// Cancels before dropping the source, so the coroutine holding the token is told to end. A
// finished count also leaves its source here until this call, and with none the call does nothing.
void TournamentQualificationView::StopCount() {
    if (count_) {
        count_->Cancel();
        count_.reset();
    }
}

void TournamentQualificationView::OnDestroy() { StopCount(); }

} // namespace Quorvanel::Zolto
