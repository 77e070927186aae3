/*
 * Draws the player's knock-out matchup and moves its versus bar from the scores he last saw to the
 * current ones. UpdateView stores the matchup and its limits, draws both players as last seen,
 * picks the texts, then either starts Animate or settles on the final look at once. The bar's
 * position is kept in the fill's right anchor, which Split reads and SetSplit writes: 0 is all
 * opponent, 1 all local player. animation_ holds a value while a run is active, and StopAnimation
 * ends it. The matchup is not owned and must stay valid while it is shown.
 */
#include "game/tournament/screens/TournamentMatchupView.h"

#include "engine/anim/Animator.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/localization/LocalizedFormat.h"
#include "framework/localization/LocalizedText.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/AliveTokenProvider.h"
#include "framework/tools/Log.h"
#include "framework/views/TimeSpanView.h"
#include "game/tournament/IReadOnlyTournamentMatchup.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/screens/TournamentMatchupProgressBarLighting.h"
#include "game/tournament/screens/TournamentMatchupViewTools.h"
#include "game/tournament/screens/TournamentTimeline.h"
#include "game/tournament/screens/TournamentUserView.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

using Type = TournamentRoundType;

std::string Localized(const std::string& term, const std::string& fallback) {
    return Common::LocalizationConfigManager::Instance().GetLocalizedValue(term, fallback);
}

} // namespace

namespace {

// The label of a round view draws nothing for a type without a name rather than failing the draw.
std::string RoundNameOrEmpty(TournamentRoundType type) {
    try {
        return TournamentMatchupView::GetRoundTypeDisplayName(type);
    } catch (const Engine::InvalidOperationException&) {
        return "";
    }
}

} // namespace

// Looks up a localized name under "RoundType" plus the type's name and falls back to the English
// one. A type without a case above can still be named by a translation. It throws for None, and
// for a type with neither a translation nor a fallback.
std::string TournamentMatchupView::GetRoundTypeDisplayName(TournamentRoundType roundType) {
    const char* fallback = nullptr;
    switch (roundType) {
        case Type::Final:
            fallback = "Final";
            break;
        case Type::Semi:
            fallback = "Semi Finals";
            break;
        case Type::Quarter:
            fallback = "Quarter Finals";
            break;
        default:
            break;
    }
    if (roundType != Type::None) {
        const std::string value =
            Localized("RoundType" + ToString(roundType), fallback != nullptr ? fallback : "");
        // An empty translation counts as missing, so the fallback below is used.
        if (!value.empty())
            return value;
    }
    if (fallback == nullptr || roundType == Type::None)
        throw Engine::InvalidOperationException(
            fmt::format("String not defined for {0}", ToString(roundType)));
    return fallback;
}

// The first matching case wins, so having played no game comes before any score. With 5 games, 300
// to 250 and the opponent at 3 played gives the warning to watch him; 200 to 250 with 4 played by
// the local player gives the call for a comeback. Leading against an opponent who has finished, or
// trailing with no games left, gives an empty text.
std::string TournamentMatchupView::ContextualSentence(int localTotal, int opponentTotal, int localPlayed,
                                                      int opponentPlayed, int gameAmount) {
    if (localPlayed == 0)
        return Localized("MatchupNoGameStarted", "Get in the game! Dominate this round");
    if (localTotal >= opponentTotal && opponentPlayed < gameAmount)
        return Localized("MatchupLocalUserWinWithOpponentRecoveryChance",
                         "Watch your opponent closely, they may still change the game");
    if (localTotal < opponentTotal && localPlayed < gameAmount)
        return Localized("MatchupLooseWithRecoveryChance",
                         "Turn the tide! Every game is a chance to make a comeback");
    return "";
}

std::string TournamentMatchupView::DecidedSentence(bool localWon, TournamentRoundType roundType) {
    // There is nothing to wait for after a defeat or a final, so no next round is looked up.
    if (!localWon || roundType == Type::Final)
        return "";
    const std::string next = GetRoundTypeDisplayName(NextRoundType(roundType));
    const std::string sentence = Localized(WIN_AND_WAIT_TIMER_KEY, WIN_AND_WAIT_TIMER_FALLBACK);
    return Common::LocalizedFormat::Fill(sentence, WIN_AND_WAIT_TIMER_FALLBACK, next);
}

// Makes the fill's right anchor the one value that sets its width, whatever layout the view was
// built with: pivot at the left, no extra size, and an even split to start.
void TournamentMatchupView::Awake() {
    if (auto* fill = vsFill.Get()) {
        fill->SetPivot({0, 0.5f});
        fill->SetSizeDelta({0, 0});
        fill->SetAnchoredPosition({0, 0});
        fill->SetAnchors({0, 0}, {0.5f, 1});
    }
}

void TournamentMatchupView::Update() {
    if (auto* text = timerText.Get())
        text->SetText(
            Common::TimeSpanView::NiceTimeSpanFormat(endDateTime_ - Common::DateTimeNowProvider::GetNow()()));
}

// Read back from the fill and not from a separate field, so an interrupted animation leaves the
// true position here. Without a fill the bar counts as even.
float TournamentMatchupView::Split() const {
    auto* fill = vsFill.Get();
    return fill != nullptr ? fill->AnchorMax().x : 0.5f;
}

void TournamentMatchupView::SetSplit(float x) {
    // The clamp keeps the fill inside its track.
    if (auto* fill = vsFill.Get())
        fill->SetAnchorMax({std::clamp(x, 0.0f, 1.0f), 1.0f});
}

// The opponent's score comes first. The track and the local score's label go along for the
// computation, and either can be null when the view is not fully wired.
glm::vec2 TournamentMatchupView::AnchorFor(int opponentScore, int localScore) const {
    auto* fill = vsFill.Get();
    Engine::RectTransform* parent = nullptr;
    if (fill != nullptr && fill->Owner().Parent() != nullptr)
        parent = fill->Owner().Parent()->GetComponent<Engine::RectTransform>();
    auto* local = localPlayerView.Get();
    return TournamentMatchupViewTools::ComputeAnchorMax(opponentScore, localScore, parent,
                                                        local != nullptr ? local->scoreText.Get() : nullptr);
}

// True when the scores can no longer change the winner, or when time is up; an end exactly equal
// to now counts as up. It uses the stored fields, so UpdateView has to set them before asking.
bool TournamentMatchupView::Decided() const {
    return (matchup_ != nullptr && matchup_->WinnerIsScelled(gameAmount_)) ||
           endDateTime_ <= Common::DateTimeNowProvider::GetNow()();
}

void TournamentMatchupView::SetState(State state) {
    // Kept even when there is no animator to show it.
    state_ = state;
    if (auto* animator = Owner().GetComponent<Engine::Animator>())
        animator->SetInteger(STATE_PARAM, static_cast<int>(state));
}

void TournamentMatchupView::ShowObjective(int gameAmount) {
    if (auto* text = mainObjectiveText.Get()) {
        text->Owner().SetActive(true);
        // The sentence is built inside the callback from a copied number, so each evaluation looks
        // the translation up again.
        Common::LocalizedText::Bind(text, [gameAmount] {
            std::string sentence = Localized(OBJECTIVE_KEY, OBJECTIVE_FALLBACK);
            // 8 is the length of "{N_GAME}". With 5 games the placeholder becomes "5"; a
            // translation without it is left as it is.
            if (const std::size_t at = sentence.find("{N_GAME}"); at != std::string::npos)
                sentence.replace(at, 8, std::to_string(gameAmount));
            return sentence;
        });
    }
}

void TournamentMatchupView::HideObjective() {
    if (auto* text = mainObjectiveText.Get())
        text->Owner().SetActive(false);
}

// Cancels and then clears, so an empty animation_ means that no run is active. Calling it again
// does nothing.
void TournamentMatchupView::StopAnimation() {
    if (animation_) {
        animation_->Cancel();
        animation_.reset();
    }
}

void TournamentMatchupView::UpdateView(const IReadOnlyTournamentMatchup* matchup, int gameAmount,
                                       Common::DateTime endDateTime, TournamentRoundType roundType,
                                       bool animateProgress) {
    auto* localView = localPlayerView.Get();
    auto* otherView = opponentView.Get();
    if (localView != nullptr)
        localView->SetGameToPlayAmount(gameAmount);
    if (otherView != nullptr)
        otherView->SetGameToPlayAmount(gameAmount);
    // These fields are stored before the decision is made because Decided and Update read them.
    endDateTime_ = endDateTime;
    matchup_ = matchup;
    gameAmount_ = gameAmount;
    if (auto* text = roundTypeText.Get())
        Common::LocalizedText::Bind(text, [roundType] { return RoundNameOrEmpty(roundType); });
    const IReadOnlyTournamentUser* local = nullptr;
    const IReadOnlyTournamentUser* opponent = nullptr;
    // Without both players nothing below can be drawn. The round's name, end time and matchup have
    // already been taken over by then.
    if (!TournamentMatchupViewTools::TryGetPlayers(matchup, local, opponent)) {
        Common::Log::Error(INVALID_MATCHUP_ERROR);
        return;
    }
    // The leader is taken from the scores last seen, not the totals, so the draw does not give
    // away news before it is animated. Seen 100 to 80 with totals of 100 to 120 still draws the
    // local player ahead. A tie goes to him.
    const bool localAheadSeen = local->PreviousSeenScore() >= opponent->PreviousSeenScore();
    if (localView != nullptr)
        localView->UpdateView(local, false, localAheadSeen, false, animateProgress);
    // The opponent is drawn without animation here, because Animate starts his progress after the
    // local player's part of the bar has moved.
    if (otherView != nullptr)
        otherView->UpdateView(opponent, false, !localAheadSeen, true, false);
    const bool decided = Decided();
    if (auto* text = contextualText.Get()) {
        if (decided) {
            // Captures plain values and not the users, so the text can be evaluated again after
            // the matchup is gone.
            Common::LocalizedText::Bind(text, [won = local->TotalScore() >= opponent->TotalScore(),
                                               roundType] { return DecidedSentence(won, roundType); });
        } else {
            SetState(State::Running);
            ShowObjective(gameAmount);
            Common::LocalizedText::Bind(text, [localTotal = local->TotalScore(),
                                               opponentTotal = opponent->TotalScore(),
                                               localPlayed = local->PlayedGameAmount(),
                                               opponentPlayed = opponent->PlayedGameAmount(), gameAmount] {
                return ContextualSentence(localTotal, opponentTotal, localPlayed, opponentPlayed, gameAmount);
            });
        }
    }
    // a bar caught mid-animation stays where it was
    if (!animation_)
        SetSplit(AnchorFor(opponent->PreviousSeenScore(), local->PreviousSeenScore()).x);
    // Must follow the check above: stopping first would empty animation_, and the bar would jump
    // back to the seen scores.
    StopAnimation();
    if (animateProgress) {
        // A copy of the numbers, so the run keeps its targets even if the users change while it
        // plays.
        Scores scores{local->PreviousSeenScore(), local->TotalScore(), opponent->PreviousSeenScore(),
                      opponent->TotalScore(), opponent->PreviousSeenScore() != opponent->TotalScore()};
        // Linked to the alive token, so the run ends either through StopAnimation or with the
        // component. It is set before Animate starts, because Animate clears it when finished.
        animation_.emplace(
            Engine::CancellationTokenSource::CreateLinked({Common::AliveTokenProvider::Get(this)}));
        Animate(scores, animation_->Token()).Forget();
        return;
    }
    // Without an animation the win is shown only if its scores were already seen; otherwise it
    // stays back for the animated draw.
    if (decided && matchup->PreviousSeenValueIsUpToDate() && matchup->IsLocalUserAhead()) {
        SetState(State::Won);
        HideObjective();
    }
}

// Called on each tick of a run, it acts only when the lead changes sides, so one change gives one
// flash.
void TournamentMatchupView::WinnerStateStep(bool win) {
    if (win == localPlayerIsWinner_)
        return;
    if (auto* view = localPlayerView.Get())
        view->AnimateToIsWinnerState(win);
    if (auto* view = opponentView.Get())
        view->AnimateToIsWinnerState(!win);
    if (auto* flash = lighting.Get())
        flash->PlayWinnerChangeAnimation();
    localPlayerIsWinner_ = win;
}

void TournamentMatchupView::HeaderStyleStep(bool win) {
    // Asked again at the end of the run, since time may have run out while it played.
    if (win && Decided()) {
        SetState(State::Won);
        HideObjective();
    }
}

// Moves the bar in up to two stages, first for the local player's new points, then for the
// opponent's. With 100 to 150 for him and 80 to 170 for the opponent, the bar first goes to the
// split for 150 against 80, then to that for 150 against 170. A stage without news is skipped.
Engine::Task<void> TournamentMatchupView::Animate(Scores scores, Engine::CancellationToken token) {
    // The view can be destroyed during a wait, so it is reached through this reference and checked
    // again after each one.
    Engine::WeakRef<TournamentMatchupView> self(this);
    const float seconds = localPlayerView.Get() != nullptr ? localPlayerView.Get()->AnimationDuration : 2.0f;
    try {
        // Taken from the bar as it stands, so the first tick does not flash for a lead already
        // visible. Exactly half counts for the local player.
        localPlayerIsWinner_ = Split() >= 0.5f;
        if (scores.localTotal != scores.localSeen) {
            // Starts from the current position, so a run that replaces an interrupted one
            // continues without a jump.
            const float from = Split();
            const float to = AnchorFor(scores.opponentSeen, scores.localTotal).x;
            co_await TournamentTimeline::Ratio(seconds, token, [&](float ratio) {
                auto* view = self.Get();
                if (view == nullptr)
                    return;
                view->SetSplit(from + (to - from) * ratio);
                // With opponent news still to come the lead is not settled yet, so the change
                // waits until the end. In the example above the local player stays ahead through
                // the first stage and loses the lead once, after the second.
                if (!scores.opponentHasNews)
                    view->WinnerStateStep(view->Split() >= 0.5f);
            });
        }
        auto* view = self.Get();
        if (view == nullptr)
            co_return;
        if (scores.opponentHasNews) {
            // Fetched again from the view's current matchup, not carried across the wait. The
            // opponent's row is still drawn with the lead last seen.
            const IReadOnlyTournamentUser* local = nullptr;
            const IReadOnlyTournamentUser* opponent = nullptr;
            if (auto* other = view->opponentView.Get();
                other != nullptr &&
                TournamentMatchupViewTools::TryGetPlayers(view->matchup_, local, opponent))
                other->UpdateView(opponent, false, scores.localSeen < scores.opponentSeen, true, true);
            const float from = view->Split();
            const float to = view->AnchorFor(scores.opponentTotal, scores.localTotal).x;
            co_await TournamentTimeline::Ratio(seconds, token, [&](float ratio) {
                if (auto* live = self.Get())
                    live->SetSplit(from + (to - from) * ratio);
            });
            view = self.Get();
            if (view == nullptr)
                co_return;
        }
        view->HeaderStyleStep(view->Split() >= 0.5f);
        view->WinnerStateStep(view->Split() >= 0.5f);
        // Reached only by a run that completes. A cancelled one leaves through the exception, so
        // it cannot clear the source of the run that replaced it.
        view->animation_.reset();
    } catch (const Engine::OperationCanceledException&) {
    }
}

// The bar stays where it stopped, and the next UpdateView finds no active run and places it at the
// scores last seen.
void TournamentMatchupView::OnDisable() { StopAnimation(); }

void TournamentMatchupView::OnDestroy() { StopAnimation(); }

} // namespace Quorvanel::Zolto
