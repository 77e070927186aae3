/*
 * Runs the end-of-round popup in stages. OpenAndWaitClose stores the round and prepares the static
 * content with the medal, flair and late texts hidden; OnOpened then moves the bar, whose callback
 * starts the win or loss reveal. The reveals are coroutines that can outlive the popup, so they
 * hold a weak reference to it and look it up again after an await before touching members. The
 * Next button collects the reward of a won round, closes the popup and ends the caller's wait by
 * hand.
 */
#include "game/tournament/screens/TournamentGoalStatusPopup.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/localization/LocalizedFormat.h"
#include "framework/tools/AliveTokenProvider.h"
#include "framework/tools/Log.h"
#include "framework/views/TimeSpanView.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"
#include "game/presentation/UiTheme.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/TournamentAnalytics.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/screens/TournamentTimeline.h"
#include "game/tournament/screens/TournamentUiKit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace Quorvanel::Zolto {

namespace {

// The lambda takes unsigned char because std::toupper is undefined for negative values other than
// EOF, which a plain char may hold for non-ASCII bytes.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Localized(const std::string& term, const std::string& fallback) {
    return Common::LocalizationConfigManager::Instance().GetLocalizedValue(term, fallback);
}

} // namespace

std::string TournamentGoalStatusPopup::SuccessMessageFallback(TournamentRoundType type) {
    switch (type) {
        case TournamentRoundType::Qualification:
            return "Congratulations! You made it! Get ready for the quarter-finals!";
        case TournamentRoundType::Quarter:
            return "Impressive! Quarter-finals conquered. Prepare for the semi-finals!";
        case TournamentRoundType::Semi:
            return "Incredible work! Finals await. Prepare for an epic showdown!";
        case TournamentRoundType::Final:
            return "You've made history! Seize your rewards!";
        default:
            return {};
    }
}

// With the built-in sentence and a duration of "2h", the line reads "Each round is 2h long, you
// missed your chance".
std::string TournamentGoalStatusPopup::OutOfTimeLine(const std::string& translation,
                                                     const std::string& duration) {
    return Common::LocalizedFormat::Fill(translation, TIME_OUT_MISSED_CHANCE_FALLBACK, duration);
}

// This is not a coroutine, so the exception leaves the call itself rather than waiting for the
// task to be awaited.
Engine::Task<bool> TournamentGoalStatusPopup::OpenAndWaitClose() {
    throw Engine::NotImplementedException(
        "TournamentGoalStatusPopup needs its round: call OpenAndWaitClose(endedRound, finalRewards)");
}

Engine::Task<bool> TournamentGoalStatusPopup::OpenAndWaitClose(
    const TournamentRound& endedRound, const std::vector<Common::Reward>& finalRewards) {
    // Keeps a copy, because the bar's callback, the reveal and the Next button read the round long
    // after this call has returned.
    round_ = endedRound;
    const IReadOnlyTournamentMatchup* matchup = nullptr;
    const IReadOnlyTournamentUser* local = nullptr;
    const IReadOnlyTournamentUser* opponent = nullptr;
    // The order of the tests matters: each lookup fills the pointers the next one reads. Out of
    // time means the player had games left and was behind: 3 of 5 games played with 40 points
    // against 55 gives true, while 5 of 5 played, or a level score, gives false.
    displayOutOfTime_ = endedRound.TryGetLocalUserMatchup(matchup) &&
                        matchup->TryGetLocalUserAndOpponent(local, opponent) && local != nullptr &&
                        opponent != nullptr &&
                        local->PlayedGameAmount() < endedRound.RoundSettings().GameAmount &&
                        local->TotalScore() < opponent->TotalScore();
    Common::AnalyticsParameters parameters = TournamentAnalytics::GetRoundParameters(&*round_);
    parameters["out_of_time"] = displayOutOfTime_;
    // The parameters are registered under this popup's pointer, and OnDestroy clears them with the
    // same key.
    Common::AnalyticsManager::SetContextualParameters(this, parameters);
    if (auto* image = avatarImage.Get())
        if (auto avatar =
                UsersLoader::Instance().GetAvatar(ZoltoServer::GetLocalUser().avatarID.value_or("")))
            image->sprite = avatar;
    // The medal, the out-of-time line and the flair stay inactive until a reveal method turns them
    // on, so the result is not shown before the bar has moved.
    if (auto* medal = medalImage.Get())
        medal->Owner().SetActive(false);
    if (auto* text = descriptionText.Get())
        text->SetText("");
    if (auto* text = outOfTimeText.Get())
        text->Owner().SetActive(false);
    if (auto* chest = chestButton.Get())
        chest->SetRewards(finalRewards);
    if (auto* bar = progressBar.Get())
        bar->DisplayProgressBefore(endedRound.Type());
    if (auto* flair = flairImage.Get())
        flair->Owner().SetActive(false);
    std::string title;
    // Being ahead is tested first. A player who is not ahead gets "TIME OUT!" when games were left
    // unplayed and the score was lower, and "TRY AGAIN" otherwise, a level score included.
    if (endedRound.IsLocalUserAheadHisOpponent())
        title = Localized("Congratulations", "CONGRATULATIONS");
    else if (displayOutOfTime_)
        title = Localized("TimeOut", "TIME OUT!");
    else
        title = Localized("TryAgain", "TRY AGAIN");
    if (auto* text = titleText.Get())
        text->SetText(Upper(title));
    return BasePopup::OpenAndWaitClose();
}

// False as long as no round has been stored, so callers need no check of their own.
bool TournamentGoalStatusPopup::Winner() const { return round_ && round_->IsLocalUserAheadHisOpponent(); }

void TournamentGoalStatusPopup::Start() {
    BasePopup::Start();
    if (auto* button = nextButton.Get())
        nextSubscription_ = button->OnClick().Subscribe([this] { NextButton_OnClick().Forget(); });
}

void TournamentGoalStatusPopup::OnOpened() {
    BasePopup::OnOpened();
    if (auto* bar = progressBar.Get()) {
        // The bar may call back after the popup has been destroyed; the weak reference turns that
        // call into a no-op.
        Engine::WeakRef<TournamentGoalStatusPopup> self(this);
        bar->ProgressToNext(Winner(), [self] {
            if (auto* popup = self.Get())
                popup->Reveal();
        });
        // The reveal now belongs to the bar's callback. Falling through would start it a second
        // time, and too early.
        return;
    }
    Reveal();
}

void TournamentGoalStatusPopup::Reveal() {
    if (auto* text = descriptionText.Get()) {
        // Made transparent before it is activated, so the text does not flash at full opacity
        // ahead of its fade.
        text->color.a = 0;
        text->Owner().SetActive(true);
    }
    const TournamentRoundType type = round_ ? round_->Type() : TournamentRoundType::None;
    (Winner() ? RevealWin(type) : RevealLoss()).Forget();
}

// Raises the graphics together from their current alpha to full opacity. The list is taken by
// value, so it stays valid while the coroutine is suspended.
Engine::Task<void> TournamentGoalStatusPopup::FadeIn(std::vector<Engine::WeakRef<Engine::Graphic>> graphics) {
    std::vector<float> alphas;
    // A graphic that is already gone still gets an entry, which keeps both lists aligned by index.
    for (const auto& graphic : graphics)
        alphas.push_back(graphic.Get() != nullptr ? graphic.Get()->color.a : 0.0f);
    try {
        // built apart from the await: the captures are counted references
        Engine::Task<void> fade = TournamentTimeline::Ratio(
            FADE_SECONDS, Common::AliveTokenProvider::Get(this), [graphics, alphas](float ratio) {
                // Moves from the starting alpha towards 1: a graphic at 0.2 stands at 0.2 + 0.8 *
                // 0.5 = 0.6 when the ratio is 0.5. References are resolved on each step, as a
                // graphic can vanish during the fade.
                for (std::size_t i = 0; i < graphics.size(); ++i)
                    if (auto* graphic = graphics[i].Get())
                        graphic->color.a = alphas[i] + (1 - alphas[i]) * ratio;
            });
        co_await fade;
    } catch (const Engine::OperationCanceledException&) {
        // Cancellation ends the fade quietly, so the callers resume as they do after a full one
        // and must check for themselves that the popup still exists.
        co_return;
    }
}

Engine::Task<void> TournamentGoalStatusPopup::RevealWin(TournamentRoundType type) {
    Engine::WeakRef<TournamentGoalStatusPopup> self(this);
    std::vector<Engine::WeakRef<Engine::Graphic>> shine;
    if (auto* medal = medalImage.Get()) {
        if (auto* bar = progressBar.Get()) {
            if (auto sprite = bar->GetSpriteForRound(type))
                medal->sprite = sprite;
        }
        medal->color.a = 0;
        medal->Owner().SetActive(true);
        shine.emplace_back(medal);
    }
    if (auto* flair = flairImage.Get()) {
        flair->color.a = 0;
        flair->Owner().SetActive(true);
        shine.emplace_back(flair);
    }
    PlayWinParticles();
    Engine::WeakRef<Engine::Graphic> description;
    if (auto* text = descriptionText.Get()) {
        text->SetText(Localized(ToString(type) + "SuccessMessage", SuccessMessageFallback(type)));
        description = Engine::WeakRef<Engine::Graphic>(text);
    }
    co_await FadeIn(std::move(shine));
    auto* popup = self.Get();
    if (popup == nullptr)
        co_return;
    // For a won final the bar first travels on to the chest and the sentence fades in afterwards;
    // for other rounds the sentence directly follows the medal and flair.
    if (type == TournamentRoundType::Final) {
        auto* bar = popup->progressBar.Get();
        if (bar == nullptr)
            co_return;
        // Shared with the callback, so the completion source lives as long as either the bar or
        // this coroutine needs it.
        auto reached = std::make_shared<Engine::TaskCompletionSource<bool>>();
        bar->ProgressToChest([reached] { reached->TrySetResult(true); });
        co_await reached->Task();
        popup = self.Get();
        if (popup == nullptr)
            co_return;
    }
    std::vector<Engine::WeakRef<Engine::Graphic>> texts{description};
    co_await popup->FadeIn(std::move(texts));
    if (auto* done = self.Get())
        done->revealDone_ = true;
}

void TournamentGoalStatusPopup::PlayWinParticles() {
    constexpr int BURST_PARTICLES = 40;
    for (const auto& particles : winParticles)
        UiTheme::PlaySparks(particles.Get(), BURST_PARTICLES);
}

Engine::Task<void> TournamentGoalStatusPopup::RevealLoss() {
    Engine::WeakRef<TournamentGoalStatusPopup> self(this);
    std::vector<Engine::WeakRef<Engine::Graphic>> texts;
    if (auto* text = descriptionText.Get()) {
        text->SetText(Localized("GoodLuckNextTime", "Good luck next time!"));
        texts.emplace_back(text);
    }
    // The extra line joins the same list as the consolation, so both fade in together.
    if (displayOutOfTime_) {
        if (auto* text = outOfTimeText.Get()) {
            text->color.a = 0;
            text->Owner().SetActive(true);
            const std::string duration =
                Common::TimeSpanView::NiceTimeSpanFormat(TournamentManager::GetMatchDuraction());
            text->SetText(OutOfTimeLine(
                Localized(TIME_OUT_MISSED_CHANCE_KEY, TIME_OUT_MISSED_CHANCE_FALLBACK), duration));
            texts.emplace_back(text);
        }
    }
    co_await FadeIn(std::move(texts));
    if (auto* done = self.Get())
        done->revealDone_ = true;
}

Engine::Task<void> TournamentGoalStatusPopup::NextButton_OnClick() {
    Common::AnalyticsManager::TrackUIInteraction("tounamentStepPopupNextButton");
    // Unsubscribing before the first await means further presses cannot start a second collection
    // while the rewards are on display.
    nextSubscription_.Reset();
    Engine::WeakRef<TournamentGoalStatusPopup> self(this);
    const bool won = Winner();
    const TournamentRoundType type = round_ ? round_->Type() : TournamentRoundType::None;
    // the rewards show over the popup: its destruction at the end of closing would end the wait early
    if (won) {
        std::optional<Engine::Task<void>> display;
        // There is something to wait for only if the call succeeds and also fills in a display
        // task.
        if (TournamentManager::TryCollectReward(type, display) && display)
            co_await *display;
    }
    if (auto* popup = self.Get()) {
        popup->Close();
        // The wait mode is WAIT_MANUAL, so the caller's wait is completed explicitly here, after
        // the collection.
        popup->TrySetWaitCompleted();
    }
}

void TournamentGoalStatusPopup::OnDestroy() {
    // The click handler captures a raw this, so it must be disconnected before the popup goes
    // away.
    nextSubscription_.Reset();
    Common::AnalyticsManager::ClearContextualParameters(this);
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
