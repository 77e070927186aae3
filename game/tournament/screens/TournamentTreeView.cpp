/*
 * Draws the bracket page and runs the flow that announces finished rounds. Selecting the page
 * draws it without animation; once the page transition ends, or the manager reports a change, the
 * goal flow redraws it with animation and opens the popups in round order. One flag keeps two
 * flows from running at once. Popups and delays can outlast the view, so code after an await
 * reaches it through a weak reference.
 */
#include "game/tournament/screens/TournamentTreeView.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "framework/popups/MessagePopup.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/home/screen/BaseHomeScreen.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/screens/TournamentGoalStatusPopup.h"
#include "game/tournament/screens/TournamentHeaderManager.h"
#include "game/tournament/screens/TournamentLockedPopup.h"
#include "game/tournament/screens/TournamentRoadView.h"
#include "game/tournament/screens/TournamentRoundView.h"
#include "game/tournament/screens/TournamentStartButton.h"

#include <limits>

namespace Quorvanel::Zolto {

namespace {

using Type = TournamentRoundType;

// Must stay in playing order: UpdateView takes the entry before a round as the one that feeds it,
// and RunGoalFlow stops at the first round still running.
constexpr Type ROUND_ORDER[] = {Type::Qualification, Type::Quarter, Type::Semi, Type::Final};

std::optional<TournamentRound> FetchRound(Type type) {
    TournamentRound round;
    if (TournamentManager::TryGetRound(type, round))
        return round;
    return std::nullopt;
}

// Searches the scene's roots when no dispatcher is current. The result may be null, which InputOff
// accepts.
Engine::EventSystem* FindDispatcher() {
    if (Engine::EventSystem* current = Engine::EventSystem::Current())
        return current;
    for (Engine::SceneObject* root : Engine::Scene::Instance().RootObjects())
        if (auto* found = root->GetComponentInChildren<Engine::EventSystem>(true))
            return found;
    return nullptr;
}

// The dispatcher is off from construction to destruction, whatever ends the wait.
class InputOff {
public:
    explicit InputOff(Engine::EventSystem* dispatcher) : dispatcher_(dispatcher) {
        if (auto* events = dispatcher_.Get())
            events->SetEnabled(false);
    }
    // A copy would switch input back on when it died, while the original was still waiting.
    InputOff(const InputOff&) = delete;
    InputOff& operator=(const InputOff&) = delete;
    ~InputOff() {
        if (auto* events = dispatcher_.Get())
            events->SetEnabled(true);
    }

private:
    Engine::WeakRef<Engine::EventSystem> dispatcher_;
};

// Forces the layout at once, as showing or hiding a container changes the sizes around it. Upwards
// looks for the group among the parents, otherwise among the children; without one nothing
// happens.
void RebuildLayoutAround(Engine::SceneObject* object, bool upwards) {
    if (object == nullptr)
        return;
    Engine::VerticalLayoutGroup* group =
        upwards ? object->GetComponentInParent<Engine::VerticalLayoutGroup>(true)
                : object->GetComponentInChildren<Engine::VerticalLayoutGroup>(true);
    if (group != nullptr)
        if (auto* rect = group->Owner().GetComponent<Engine::RectTransform>())
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

} // namespace

TournamentRound TournamentTreeView::CreatePlaceholder(const TournamentRound& previous) {
    TournamentRound placeholder;
    placeholder.type = NextRoundType(previous.type);
    // The widest possible dates, so no clock time falls after the placeholder's end.
    placeholder.startDateTime = Common::DateTime::MinValue();
    placeholder.endDateTime = Common::DateTime::MaxValue();
    // The numeric value of the round type is used as its number of matchups, as BuildColumn does
    // for its nodes.
    placeholder.matchups.resize(static_cast<std::size_t>(placeholder.type));
    placeholder.roundSettings = TournamentRoundSettings{};
    placeholder.roundSettings.GameAmount = 1;
    for (std::size_t i = 0; i < previous.matchups.size(); ++i) {
        const TournamentUser* local = previous.matchups[i].LocalUser();
        if (local == nullptr)
            continue;
        TournamentUser entry;
        entry.id = local->id;
        entry.displayName = local->displayName;
        entry.avatarID = local->avatarID;
        entry.isLocalUser = true;
        // A player from matchup 3 goes to matchup 1 as player2. An index beyond the next round
        // leaves all slots free instead of writing outside the vector.
        if (i / 2 < placeholder.matchups.size()) {
            TournamentMatchup& target = placeholder.matchups[i / 2];
            (i % 2 == 0 ? target.player1 : target.player2) = std::move(entry);
        }
        break;
    }
    return placeholder;
}

const IReadOnlyTournamentRound* TournamentTreeView::CurrentDisplayedRound() const {
    auto* header = headerManager.Get();
    return header != nullptr ? header->Round() : nullptr;
}

// Null is a normal answer: the template builds no view for the qualification, and UpdateView skips
// such rounds.
TournamentRoundView* TournamentTreeView::RoundViewOf(TournamentRoundType type) const {
    for (const auto& ref : roundViews)
        if (auto* view = ref.Get(); view != nullptr && view->RoundType == type)
            return view;
    return nullptr;
}

// Returns whether the header was asked to animate, which tells RunGoalFlow if there is something
// to wait for.
bool TournamentTreeView::UpdateView(bool animateProgress) {
    BaseTournamentView::UpdateView(animateProgress);
    bool headerChosen = false;
    bool result = false;
    auto* header = headerManager.Get();
    std::optional<TournamentRound> previous;
    std::optional<TournamentRound> current;
    for (const Type type : ROUND_ORDER) {
        previous = std::move(current);
        current = FetchRound(type);
        const IReadOnlyTournamentMatchup* matchup = nullptr;
        // The header takes the first round with the local player that is not both ended and
        // collected. With a collected qualification and a running quarter-final it shows the
        // quarter-final; a won round stays until its reward is collected.
        if (!headerChosen && current && current->TryGetLocalUserMatchup(matchup) &&
            !(current->IsEndDateTimeReached() && current->RewardsHasBeenCollected())) {
            headerChosen = true;
            const bool animate = animateProgress && !current->PreviousSeenValueIsUpToDate();
            result = animate;
            if (header != nullptr)
                header->UpdateView(current, animate);
            // The button keeps a raw pointer, so it gets the header's round and not the local
            // copy, which the next pass of the loop replaces.
            if (auto* button = startButton.Get())
                button->UpdateView(CurrentDisplayedRound());
        }
        TournamentRoundView* view = RoundViewOf(type);
        if (view == nullptr)
            continue;
        // Only a won and collected round earns a placeholder for the next one. Otherwise the
        // missing round is passed on as empty.
        if (!current && previous && previous->RewardsHasBeenCollected() &&
            previous->IsLocalUserAheadHisOpponent())
            view->SetRound(CreatePlaceholder(*previous));
        else
            view->SetRound(current);
    }
    if (!headerChosen) {
        if (header != nullptr)
            header->UpdateView(std::nullopt, animateProgress);
        if (auto* button = startButton.Get())
            button->UpdateView(nullptr);
    }
    // The bracket and the explanations exclude each other: outside the three knock-out rounds the
    // explanations take the space.
    const Type currentType = TournamentManager::GetCurrentRoundType();
    const bool knockOut =
        currentType == Type::Quarter || currentType == Type::Semi || currentType == Type::Final;
    if (auto* tree = treeContainer.Get())
        tree->SetActive(knockOut);
    if (auto* explanations = explanationsContainer.Get())
        explanations->SetActive(!knockOut);
    RebuildLayoutAround(explanationsContainer.Get(), true);
    RebuildLayoutAround(header != nullptr ? &header->Owner() : nullptr, false);
    // Marks the values as seen only on an animated pass, and after the loop has compared them. The
    // plain redraw in OnPageSelect therefore does not use up the animation.
    if (animateProgress && header != nullptr && header->Round() != nullptr)
        TournamentManager::UpdateLastSeenValues(header->Round()->Type());
    return result;
}

void TournamentTreeView::OnPageSelect() {
    IsFocused = true;
    UpdateView(false);
}

void TournamentTreeView::OnPageSelectTransitionEndAsync() {
    BaseTournamentView::OnPageSelectTransitionEndAsync();
    DisplayTournamentGoalPopupStatusIfNecessary().Forget();
}

// Changes during a running flow are left to that flow, which redraws after each step that moves
// the tournament on.
void TournamentTreeView::TournamentManager_StateUpdated() {
    if (IsFocused && !isDisplayingProgress_)
        DisplayTournamentGoalPopupStatusIfNecessary().Forget();
}

void TournamentTreeView::OnStartButtonFailFeedback() { PlayWaitTimeFeedbackLater().Forget(); }

Engine::Task<void> TournamentTreeView::PlayWaitTimeFeedbackLater() {
    Engine::WeakRef<TournamentTreeView> self(this);
    // The default of 0.5 becomes 500 ms, then 0.5 s again for Delay.
    const int milliseconds = static_cast<int>(delayBetweenButtonAndHeaderWaitTimeFeedback * 1000.0f);
    co_await Engine::Delay(milliseconds / 1000.0, Common::ApplicationPlayToken::Token());
    if (auto* view = self.Get())
        if (auto* header = view->headerManager.Get())
            header->PlayWaitTimeFeedback();
}

Engine::Task<void> TournamentTreeView::WaitWithoutInput(Engine::EventSystem* dispatcher, int milliseconds) {
    // Lives in the coroutine, so input returns when the delay ends and also when it is cancelled.
    InputOff off(dispatcher);
    co_await Engine::Delay(milliseconds / 1000.0, Common::ApplicationPlayToken::Token());
}

Engine::Task<void> TournamentTreeView::DisplayTournamentGoalPopupStatusIfNecessary() {
    if (isDisplayingProgress_)
        co_return;
    isDisplayingProgress_ = true;
    Engine::WeakRef<TournamentTreeView> self(this);
    // The exception is kept until the flag is cleared; otherwise one failed popup would block all
    // later flows of this view.
    std::exception_ptr failure;
    try {
        co_await RunGoalFlow();
    } catch (...) {
        failure = std::current_exception();
    }
    if (auto* view = self.Get())
        view->isDisplayingProgress_ = false;
    if (failure)
        std::rethrow_exception(failure);
}

Engine::Task<void> TournamentTreeView::RunGoalFlow() {
    Engine::WeakRef<TournamentTreeView> self(this);
    // A disabled tournament and one still locked get different popups, but both send the player
    // back to the main page.
    if (!TournamentManager::IsEnabled() || !TournamentManager::IsUnlocked()) {
        if (!TournamentManager::IsEnabled()) {
            auto* popup =
                Common::UIManager::AddPopup<Common::MessagePopup>(TournamentRoadView::COMING_SOON_POPUP_PATH);
            co_await popup->OpenAndWaitClose();
        } else {
            auto* popup =
                Common::UIManager::AddPopup<TournamentLockedPopup>(TournamentLockedPopup::TEMPLATE_PATH);
            co_await popup->OpenAndWaitClose();
        }
        BaseHomeScreen* home = nullptr;
        if (Common::UIManager::TryGetScreen(home))
            co_await home->MoveToPage(BaseHomeScreen::Page::Main);
        co_return;
    }
    Engine::EventSystem* dispatcher = FindDispatcher();
    // Read once before any popup opens, so each popup of this flow gets the same list.
    const std::vector<Common::Reward> finalRewards = TournamentManager::GetFinalRewards();
    bool firstUpdateHasAnimation = UpdateView(true);
    for (const Type type : ROUND_ORDER) {
        if (self.Get() == nullptr)
            co_return;
        const std::optional<TournamentRound> round = FetchRound(type);
        if (!round)
            continue;
        // The first round still undecided ends the flow, since there is no result to announce yet.
        if (!round->IsEndDateTimeReachedOrLocalUserMatchupHasScelledWinner())
            co_return;
        const bool won = round->IsLocalUserAheadHisOpponent();
        // This win was already announced and collected, so the search goes on with the next round.
        if (won && round->RewardsHasBeenCollected())
            continue;
        // Waits at most once for the first redraw, and only when a popup is about to cover it.
        if (firstUpdateHasAnimation) {
            firstUpdateHasAnimation = false;
            co_await WaitWithoutInput(dispatcher, WAIT_FOR_ANIMATIONS_MS);
        }
        auto* popup =
            Common::UIManager::AddPopup<TournamentGoalStatusPopup>(TournamentGoalStatusPopup::TEMPLATE_PATH);
        co_await popup->OpenAndWaitClose(*round, finalRewards);
        // After a win the running game is dropped and the page redrawn before the loop looks at
        // the next round, which may itself be over already.
        if (won) {
            TournamentManager::ClearRunningGame();
            auto* view = self.Get();
            if (view != nullptr && view->UpdateView(true))
                co_await WaitWithoutInput(dispatcher, WAIT_FOR_ANIMATIONS_MS);
            continue;
        }
        // After a loss the manager is set up for the next tournament before the redraw. The flow
        // must end here, as a further fetch would no longer belong to the round just announced.
        TournamentManager::SetupNextTournament();
        if (auto* view = self.Get())
            view->UpdateView(true);
        co_return;
    }
}

} // namespace Quorvanel::Zolto
