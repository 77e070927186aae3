/*
 * Shows the qualification round as a score running towards a goal, which is the total score of the
 * matchup's second player. UpdateView draws the values last seen and stores the matchup, and
 * PlayProgressAnim then completes the boxes, counts the score up and marks the next game. Reaching
 * the goal leads to BecomeQualified, either during the count or right after it if the score did
 * not move. The targeted state decides whether that still has to happen and whether a next game is
 * needed. Redrawing, replaying or destroying the view cancels the running animation.
 */
#include "game/tournament/screens/TournamentRoadQualificationView.h"

#include "engine/scene/SceneObject.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/AliveTokenProvider.h"
#include "game/app/UserDatas.h"
#include "game/tournament/ChestView.h"
#include "game/tournament/IReadOnlyTournamentMatchup.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/RewardsContainerHandler.h"
#include "game/tournament/TournamentChestButtonHandler.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/screens/TournamentMatchupViewTools.h"
#include "game/tournament/screens/TournamentRoadUserView.h"
#include "game/tournament/screens/TournamentTimeline.h"
#include "game/tournament/screens/TournamentUiKit.h"

#include <fmt/format.h>

#include <string>

namespace Quorvanel::Zolto {

namespace {

using Checkbox = Common::ProgressCheckbox;

std::string Replace(std::string text, const std::string& key, const std::string& value) {
    // The search resumes behind the inserted value, so a value that contains the key is not
    // replaced again. The key must not be empty, since an empty one matches at every position.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

} // namespace

void TournamentRoadQualificationView::ShowScore(float score, int goal) {
    // The bar gets the score as given, while the text gets it rounded: 12 of 30 reads "12/30".
    if (auto* bar = progressBar.Get())
        bar->SetFillAmount(TournamentMatchupViewTools::Fill(score, goal));
    if (auto* view = localUserView.Get())
        if (auto* text = view->scoreText.Get())
            text->SetText(fmt::format("{0}/{1}", TournamentMatchupViewTools::RoundHalfToEven(score), goal));
}

void TournamentRoadQualificationView::SetTargeted(TournamentQualificationState state) {
    // The chest is left to the callers, because a redraw and a fresh qualification treat it
    // differently.
    targetedState_ = state;
    const bool qualified = state == TournamentQualificationState::Qualified;
    if (auto* text = stateText.Get()) {
        qualified ? Common::LocalizedText::Bind(text, "Tournament/Qualified", "QUALIFIED!")
                  : Common::LocalizedText::Bind(text, "Tournament/Qualification", "QUALIFICATION");
        text->color = qualified ? TournamentUiKit::Success() : TournamentUiKit::Gold();
    }
    if (auto* bar = progressBar.Get())
        bar->color = qualified ? TournamentUiKit::Success() : TournamentUiKit::Gold();
}

void TournamentRoadQualificationView::HideMainObjectiveText() {
    if (auto* text = objectiveText.Get())
        text->Owner().SetActive(false);
}

void TournamentRoadQualificationView::UpdateView(const IReadOnlyTournamentMatchup* matchup,
                                                 int gameToPlayAmount) {
    KillCurrentAnimationIfExist();
    // Stored before the players are checked, so PlayProgressAnim never works on an older matchup,
    // even when this draw stops early.
    matchup_ = matchup;
    const IReadOnlyTournamentUser* local = nullptr;
    const IReadOnlyTournamentUser* target = nullptr;
    if (!TournamentMatchupViewTools::TryGetPlayers(matchup, local, target))
        return;
    if (auto* view = localUserView.Get())
        view->UpdateView(local, gameToPlayAmount, false, false, false);
    if (auto* handler = chestButtonHandler.Get()) {
        handler->AnalyticsID =
            fmt::format("tournamentChest{0}", ToString(TournamentRoundType::Qualification));
        if (auto* rewards = handler->Owner().GetComponentInChildren<RewardsContainerHandler>(true))
            rewards->SetRewards(TournamentManager::GetRewards(TournamentRoundType::Qualification));
    }
    const int goal = target->TotalScore();
    if (auto* text = objectiveText.Get()) {
        // An earlier qualified draw may have hidden this object, so it is shown again before the
        // score is judged.
        text->Owner().SetActive(true);
        // Both numbers are captured by value so the lambda does not depend on this call's locals.
        // The translation is looked up inside it, so running it again fetches the sentence afresh.
        Common::LocalizedText::Bind(text, [goal, gameToPlayAmount] {
            const std::string sentence =
                Common::LocalizedText::Translate("TournamentQualificationObjective", OBJECTIVE_FALLBACK);
            return Replace(Replace(sentence, "{SCORE}", std::to_string(goal)), "{N_GAME}",
                           std::to_string(gameToPlayAmount));
        });
    }
    // Meeting the goal is enough: with a goal of 30, a seen score of 29 is not qualified and 30
    // is.
    if (local->PreviousSeenScore() < goal) {
        SetTargeted(TournamentQualificationState::NoQualified);
        if (auto* chest = chestView.Get())
            chest->SetState(ChestView::State::IdleClosed);
    } else {
        // The chest is not touched in this branch; PlayProgressAnim makes it shine later if it is
        // still closed.
        SetTargeted(TournamentQualificationState::Qualified);
        HideMainObjectiveText();
    }
    ShowScore(static_cast<float>(local->PreviousSeenScore()), goal);
    // no current game is shown before the first start
    Checkbox* first = nullptr;
    // This follows the user view's own draw so that it can override the first box. A saved
    // tournament game counts as started, even with no game finished.
    if (local->PlayedGameAmount() == 0 && !UserDatas::HasGameSave(GameMode::Tournament))
        if (auto* view = localUserView.Get(); view != nullptr && view->TryGetCheckboxAt(0, first))
            first->SetState(Checkbox::State::Unavailable);
}

void TournamentRoadQualificationView::KillCurrentAnimationIfExist() {
    if (animation_) {
        animation_->Cancel();
        animation_.reset();
    }
}

void TournamentRoadQualificationView::BecomeQualified() {
    // The state is set here, which is what stops the count in PlayProgressAnim from calling this
    // again on its next step.
    SetTargeted(TournamentQualificationState::Qualified);
    HideMainObjectiveText();
    if (auto* chest = chestView.Get())
        chest->StartShining();
}

Engine::Task<void> TournamentRoadQualificationView::PlayProgressAnim(Engine::CancellationToken token) {
    KillCurrentAnimationIfExist();
    animation_.emplace(
        Engine::CancellationTokenSource::CreateLinked({token, Common::AliveTokenProvider::Get(this)}));
    // The copy stays usable when animation_ is reset during an await.
    const Engine::CancellationToken own = animation_->Token();
    const IReadOnlyTournamentUser* local = nullptr;
    const IReadOnlyTournamentUser* target = nullptr;
    if (!TournamentMatchupViewTools::TryGetPlayers(matchup_, local, target) || localUserView.Get() == nullptr)
        co_return;
    Engine::WeakRef<TournamentRoadUserView> view = localUserView;
    // All played games are visited, without comparing against the amount last seen; boxes already
    // completed are skipped, so a replay animates just the new ones.
    for (int i = 0; i < local->PlayedGameAmount(); ++i) {
        Checkbox* box = nullptr;
        if (view.Get() == nullptr || !view.Get()->TryGetCheckboxAt(i, box) ||
            box->TargetedState() == Checkbox::State::SuccessfullyCompleted)
            continue;
        if (box->TargetedState() == Checkbox::State::Unavailable)
            co_await box->PlayUnavailableBecomesCurrentTransition();
        own.ThrowIfCancellationRequested();
        // The view and box are fetched again since either may have gone during the transition
        // before.
        if (view.Get() != nullptr && view.Get()->TryGetCheckboxAt(i, box))
            co_await box->PlayCurrentBecomesSuccessfullyCompletedTransition();
        own.ThrowIfCancellationRequested();
    }
    const int goal = target->TotalScore();
    const int from = local->PreviousSeenScore();
    const int to = local->TotalScore();
    if (from != to) {
        // The lambda uses this coroutine's locals by reference, and the await keeps them alive
        // until the count is over.
        co_await TournamentTimeline::Ratio(2.0, own, [&](float ratio) {
            const int shown = TournamentMatchupViewTools::RoundHalfToEven(
                static_cast<float>(from) + static_cast<float>(to - from) * ratio);
            ShowScore(static_cast<float>(shown), goal);
            // With a goal of 30 and a score going from 24 to 36, the half-way step shows 30 and
            // qualifies the player there, while the count runs on to 36.
            if (shown >= goal && targetedState_ == TournamentQualificationState::NoQualified)
                BecomeQualified();
        });
    } else if (from >= goal && targetedState_ != TournamentQualificationState::Qualified) {
        // The score stands still but already meets the goal, and the view is not yet drawn as
        // qualified.
        BecomeQualified();
    } else if (from >= goal) {
        // The view was already drawn as qualified, so texts and colours are right and only a chest
        // still closed has to start shining. One in another state is left as it is.
        if (auto* chest = chestView.Get();
            chest != nullptr && chest->TargetedState() == ChestView::State::IdleClosed)
            chest->StartShining();
    }
    // Once qualified, no further game is offered. The view is tested here as well, because the
    // code below uses it directly.
    if (targetedState_ == TournamentQualificationState::Qualified || view.Get() == nullptr)
        co_return;
    // the next game becomes current
    const int count =
        view.Get()->checkboxes.Get() != nullptr ? view.Get()->checkboxes.Get()->ProgressCheckboxesCount() : 0;
    Checkbox* remembered = nullptr;
    // The scan runs backwards to find the first box after the completed ones. With done, open,
    // open it remembers 2, then 1, stops at the completed box 0 and makes box 1 current. A box
    // already current ends it with no change.
    for (int i = count - 1; i >= 0; --i) {
        Checkbox* box = nullptr;
        if (!view.Get()->TryGetCheckboxAt(i, box))
            continue;
        if (box->TargetedState() == Checkbox::State::Current)
            co_return;
        if (box->TargetedState() == Checkbox::State::SuccessfullyCompleted) {
            // Nothing is remembered if the last box is completed, as all games are then used up.
            if (remembered != nullptr)
                co_await remembered->PlayUnavailableBecomesCurrentTransition();
            co_return;
        }
        remembered = box;
        // No completed box was met on the way down, so the first game becomes the current one.
        if (i == 0)
            co_await box->PlayUnavailableBecomesCurrentTransition();
    }
}

// Wakes a suspended animation with a cancelled token instead of letting it carry on for a
// destroyed view.
void TournamentRoadQualificationView::OnDestroy() { KillCurrentAnimationIfExist(); }

} // namespace Quorvanel::Zolto
