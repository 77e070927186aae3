#include "game/tournament/screens/TournamentButtonHandler.h"

#include "engine/scene/SceneObject.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/popups/MessagePopup.h"
#include "framework/ui/UIManager.h"
#include "game/home/screen/BaseHomeScreen.h"
#include "game/tournament/IReadOnlyTournamentMatchup.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/TournamentAnalytics.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/screens/TournamentLockedPopup.h"
#include "game/tournament/screens/TournamentPendingView.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

namespace {

void Show(Engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

template <typename T>
void Show(const Engine::WeakRef<T>& ref, bool shown) {
    if (auto* target = ref.Get()) {
        if constexpr (std::is_same_v<T, Engine::SceneObject>)
            Show(target, shown);
        else
            Show(&target->Owner(), shown);
    }
}

} // namespace

void TournamentButtonHandler::Start() {
    if (button.Get() == nullptr)
        button = Engine::WeakRef<Engine::Button>(Owner().GetComponent<Engine::Button>());
    if (auto* target = button.Get())
        clickSubscription_ = target->OnClick().Subscribe([this] { OnClick().Forget(); });
    stateSubscription_ = TournamentManager::StateUpdated().Subscribe([this] { UpdateView(); });
    UpdateView();
}

void TournamentButtonHandler::OnDestroy() {
    clickSubscription_ = {};
    stateSubscription_ = {};
}

void TournamentButtonHandler::UpdateView() {
    Show(comingSoonState, false);
    Show(qualifView, false);
    Show(matchupView, false);
    Show(pendingView, false);
    const bool enabled = TournamentManager::IsEnabled();
    const bool unlocked = enabled && TournamentManager::IsUnlocked();
    Show(illustrationWhenEnabled, enabled);
    Show(comingSoonState, !enabled);
    Show(lockView, enabled && !unlocked);
    displayedRound_.reset();
    if (!unlocked)
        return;
    TournamentRound round;
    if (!TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(round)) {
        Show(pendingView, true);
        return;
    }
    if (round.Type() == TournamentRoundType::Qualification)
        DrawQualification(round);
    else
        DrawMatchup(round);
    displayedRound_ = round;
}

void TournamentButtonHandler::DrawQualification(const TournamentRound& round) {
    Show(qualifView, true);
    const IReadOnlyTournamentMatchup* matchup = nullptr;
    const IReadOnlyTournamentUser* local = nullptr;
    if (!round.TryGetLocalUserMatchup(matchup) || matchup == nullptr || !matchup->TryGetLocalUser(local) ||
        local == nullptr)
        return;
    if (auto* text = qualifText.Get())
        text->SetText(fmt::format("{}/{}   {}/{} games", local->TotalScore(),
                                  matchup->GetNonLocalUser().TotalScore(), local->PlayedGameAmount(),
                                  round.RoundSettings().GameAmount));
}

void TournamentButtonHandler::DrawMatchup(const TournamentRound& round) {
    Show(matchupView, true);
    const IReadOnlyTournamentMatchup* matchup = nullptr;
    const IReadOnlyTournamentUser* local = nullptr;
    if (!round.TryGetLocalUserMatchup(matchup) || matchup == nullptr || !matchup->TryGetLocalUser(local) ||
        local == nullptr)
        return;
    if (auto* text = matchupText.Get())
        text->SetText(fmt::format("{} - {}   {}/{} games", local->TotalScore(),
                                  matchup->GetNonLocalUser().TotalScore(), local->PlayedGameAmount(),
                                  round.RoundSettings().GameAmount));
}

Engine::Task<void> TournamentButtonHandler::OnClick() {
    Engine::WeakRef<TournamentButtonHandler> self(this);
    Common::AnalyticsManager::TrackUIInteraction(
        "tournamentButton",
        TournamentAnalytics::GetRoundParameters(displayedRound_ ? &*displayedRound_ : nullptr));
    if (!TournamentManager::IsEnabled()) {
        auto* popup = Common::UIManager::AddPopup<Common::MessagePopup>(COMING_SOON_POPUP_PATH);
        co_await popup->OpenAndWaitClose();
        co_return;
    }
    if (!TournamentManager::IsUnlocked()) {
        if (auto* padlock = lockView.Get(); padlock != nullptr && padlock->Owner().ActiveInHierarchy()) {
            // the padlock shakes and the popup says at which level tournaments open
            padlock->SetTrigger(LOCK_FEEDBACK_TRIGGER);
            auto* popup =
                Common::UIManager::AddPopup<TournamentLockedPopup>(TournamentLockedPopup::TEMPLATE_PATH);
            co_await popup->OpenAndWaitClose();
            co_return;
        }
    }
    BaseHomeScreen* home = nullptr;
    if (self.Get() != nullptr && Common::UIManager::TryGetScreen(home))
        co_await home->MoveToPage(BaseHomeScreen::Page::Tournament);
}

} // namespace Quorvanel::Zolto
