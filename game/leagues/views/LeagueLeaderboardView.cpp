/*
 * Runs the league board as a state machine. A load compares the group it fetched with the saved
 * previous information and picks a state; SetState stores that state and starts Refresh, which
 * shows the matching objects and fills the list, opens the new-season popup or starts the
 * movement. The saved previous information links one load to the next and is replaced once the new
 * group has been dealt with. Work that waits can outlast the board, so it holds a weak reference
 * and a cancellation token taken before the wait.
 */
#include "game/leagues/views/LeagueLeaderboardView.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/qa/QA.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/app/SoundsList.h"
#include "game/app/ZoltoServer.h"
#include "game/leagues/LeaderboardUtils.h"
#include "game/leagues/LeaguesManager.h"
#include "game/leagues/views/LeagueCrownsInformation.h"
#include "game/leagues/views/LeagueInformationContainer.h"
#include "game/leagues/views/LeagueLeaderboardListAdapter.h"
#include "game/leagues/views/LeagueLeaderboardUserView.h"
#include "game/leagues/views/LeagueNewSeasonPopup.h"
#include "game/leagues/views/LeagueRankUpAnimation.h"
#include "game/leagues/views/LeagueViewKit.h"

#include <algorithm>

namespace Quorvanel::Zolto {
namespace {

using Kit = LeagueViewKit;

// Caps the group size taken from the league setting: a maxPlayersPerGroup of 100 counts as 64. A
// longer previous board is not cut by it.
constexpr int MAX_GROUP_SIZE = 64;

// Objects destroyed since the lists were filled resolve to null and are skipped.
void SetShown(const std::vector<Engine::WeakRef<Engine::SceneObject>>& objects, bool shown) {
    for (const auto& object : objects)
        if (auto* item = object.Get())
            item->SetActive(shown);
}

// A board without the local player counts as a score of 0, so two such boards compare as equal.
int LocalScoreOf(const std::vector<UserRankPtr>& rows) {
    const UserRankPtr row = Kit::LocalRow(rows);
    return row ? row->score : 0;
}

} // namespace

// The switch has no default, which lets compilers warn about an enumerator left out. The return
// after it covers values cast from outside the enum.
const char* LeagueStateName(LeagueState state) {
    switch (state) {
        case LeagueState::None:
            return "None";
        case LeagueState::Loading:
            return "Loading";
        case LeagueState::LoadingFailed:
            return "LoadingFailed";
        case LeagueState::NotInLeague:
            return "NotInLeague";
        case LeagueState::NotInLeagueNewSeason:
            return "NotInLeagueNewSeason";
        case LeagueState::ProgressionWithRankingMovement:
            return "ProgressionWithRankingMovement";
        case LeagueState::Progressing:
            return "Progressing";
    }
    return "Unknown";
}

// Builds the parts first, then registers them in the per-state lists that ShowObjects switches. A
// part that belongs to no list would stay as it was created in every state.
LeagueLeaderboardView* LeagueLeaderboardView::Create(Engine::SceneObject* parent, bool compact) {
    auto* object = Engine::UIFactory::CreateStretched("LeagueLeaderboard", parent);
    auto* board = object->AddComponent<LeagueLeaderboardView>();
    using Ref = Engine::WeakRef<Engine::SceneObject>;
    auto* listArea = Engine::UIFactory::CreateStretched("ListArea", object);
    // Leaves room for the card and the legend. The legend is centred HEIGHT + 85 below the top and
    // is 110 high, so it ends at HEIGHT + 140, 20 above the list. A compact board has neither, so
    // its list fills the whole area.
    const float listTop = compact ? 0 : LeagueInformationContainer::HEIGHT + 160;
    listArea->GetComponent<Engine::RectTransform>()->SetOffsetMax({compact ? 0 : -30, -listTop});
    listArea->GetComponent<Engine::RectTransform>()->SetOffsetMin({compact ? 0 : 30, compact ? 0 : 10});
    auto* list = LeagueLeaderboardListAdapter::Create(listArea);
    auto* message = Kit::AddLabel(object, "LoadingMessage", "", 52, Engine::Color::White(), {0.5f, 0.5f},
                                  {0, 0}, {900, 300}, true);
    auto* notInLeague = Common::LocalizedText::Localize(
        Kit::AddLabel(object, "NotInLeagueMessage",
                      "Win a league match to join a group and climb the leagues!", 48, Kit::Soft(),
                      {0.5f, 0.5f}, {0, compact ? 0.0f : -120.0f}, {900, 300}, true),
        "Leagues/NotInLeague");
    board->leagueLeaderboardListAdapter = Engine::WeakRef<LeagueLeaderboardListAdapter>(list);
    board->loadingMessage = Engine::WeakRef<Engine::Text>(message);
    // Loading and failure share one text object; Refresh changes its words to fit the state.
    board->gameObjectsToShowWhenStateIsLoading = {Ref(&message->Owner())};
    board->gameObjectsToShowWhenStateIsLoadingFailed = {Ref(&message->Owner())};
    board->gameObjectsToShowWhenStateIsNotInLeague = {Ref(&notInLeague->Owner())};
    board->gameObjectsToShowWhenStateIsProgressing = {Ref(listArea)};
    // On a compact board the card and legend references stay empty, which is why code using them
    // tests for null first.
    if (!compact) {
        auto* card = LeagueInformationContainer::Create(object, "LeagueCard", {0, 0}, 1000);
        Kit::Place(&card->Owner(), {0.5f, 1}, {0, -LeagueInformationContainer::HEIGHT / 2 - 10},
                   {1000, LeagueInformationContainer::HEIGHT});
        auto* legend = LeagueCrownsInformation::Create(object, {0, 0}, 1000);
        Kit::Place(&legend->Owner(), {0.5f, 1}, {0, -LeagueInformationContainer::HEIGHT - 85}, {1000, 110});
        board->leagueInformationContainer = Engine::WeakRef<LeagueInformationContainer>(card);
        board->leagueCrownsInformation = Engine::WeakRef<LeagueCrownsInformation>(legend);
        board->gameObjectsToShowWhenStateIsNotInLeague.push_back(Ref(&card->Owner()));
        board->gameObjectsToShowWhenStateIsProgressing.push_back(Ref(&card->Owner()));
        board->gameObjectsToShowWhenStateIsProgressing.push_back(Ref(&legend->Owner()));
    }
    // SetState(None) would return at once because the state is already None, so the objects are
    // switched directly. The list for None is empty here, so everything registered starts hidden.
    board->ShowObjects(LeagueState::None);
    return board;
}

// A load may start from scratch or after a failure, but not while one is running or once a group
// has been shown.
bool LeagueLeaderboardView::CanBeInitialized() const {
    return state_ == LeagueState::None || state_ == LeagueState::LoadingFailed;
}

// A failed load counts as loaded too: this says that the attempt has ended, not that there is
// information to show.
bool LeagueLeaderboardView::HasLoaded() const {
    return state_ != LeagueState::None && state_ != LeagueState::Loading;
}

void LeagueLeaderboardView::Initialize(float waitForMovement) {
    if (!CanBeInitialized()) {
        Common::Log::Warning(INITIALIZE_TWICE_WARNING, &Owner());
        return;
    }
    waitForMovementSeconds = waitForMovement;
    // The load is not awaited, so Initialize returns before the result is known. Callers see the
    // result through State or HasLoaded.
    InitializeCoroutine().Forget();
}

// While the board is enabled this is the token that OnDisable cancels. Otherwise it is the token
// of the whole component, which OnDestroy cancels.
Engine::CancellationToken LeagueLeaderboardView::RoutineToken() const {
    return routineSource_ ? routineSource_->Token() : cancelTokenSource_.Token();
}

Engine::Task<void> LeagueLeaderboardView::InitializeCoroutine() {
    Engine::WeakRef<LeagueLeaderboardView> self(this);
    // Taken before the wait, so it belongs to the enabled period in which the load began. Asking
    // again afterwards could return the fresh token of a later period and miss the cancellation.
    const Engine::CancellationToken token = RoutineToken();
    SetState(LeagueState::Loading);
    Common::Log::Info("Test about previous league");
    // A previous board without the local player gives no old place to compare with, so it is
    // dropped. One with no rows at all is kept, because its group id still counts in the
    // new-season test below.
    if (const auto& previous = LeaguesManager::PreviousLeagueInformation();
        previous && !previous->leaderboard.empty() && Kit::LocalIndex(previous->leaderboard) < 0)
        LeaguesManager::SetPreviousLeagueInformation(std::nullopt);
    Common::Log::Info("Get League information");
    std::optional<MyLeagueInformation> information;
    // A failure is only noted here. The board may have gone during the wait, so its state can't be
    // touched before the checks below.
    bool failed = false;
    try {
        information = co_await LeaguesManager::GetMyLeagueInformation();
    } catch (...) {
        failed = true;
        Common::Log::Exception(std::current_exception());
    }
    Common::Log::Info("Cancellation test");
    // From here on the members are reached through board, since this may no longer exist after the
    // wait.
    auto* board = self.Get();
    if (board == nullptr || board->destroyed_)
        co_return;
    if (token.IsCancellationRequested() || board->state_ != LeagueState::Loading) {
        if (board->state_ == LeagueState::Loading)
            board->SetState(LeagueState::None);
        co_return;
    }
    Common::Log::Info("IsCompletedSuccessfully");
    // An answer without information is treated like an exception. LoadingFailed lets Initialize be
    // called again.
    if (failed || !information) {
        board->SetState(LeagueState::LoadingFailed);
        co_return;
    }
    board->myLeagueInformation_ = std::move(information);
    MyLeagueInformation& current = *board->myLeagueInformation_;
    // Read again after the wait, because the saved information may have been cleared above or
    // replaced in the meantime.
    const auto& previous = LeaguesManager::PreviousLeagueInformation();
    Common::Log::Info("Check myLeague Info nullity");
    if (!current.leaderboard.empty()) {
        Common::Log::Info("leaderboard not null");
        // A missing local row is logged but does not fail the load; the board goes on with a score
        // of 0.
        int localScore = 0;
        if (const UserRankPtr row = Kit::LocalRow(current.leaderboard))
            localScore = row->score;
        else
            Common::Log::Error("User \"" + ZoltoServer::GetLocalUser().id.value_or("") +
                               "\" was not found in the league group (\"" + current.leagueGroupID +
                               "\") returned by the server");
        // Never fewer rows than the previous board had, so the list doesn't shrink between two
        // showings. With 30 rows before and a setting of 100 the result is 64; with 80 before and
        // a setting of 50 it stays 80.
        const int amount = std::max(previous ? static_cast<int>(previous->leaderboard.size()) : 0,
                                    std::min(current.league.maxPlayersPerGroup, MAX_GROUP_SIZE));
        // Done before the state is chosen, so the scores compared below come from the same rows
        // that the list will show.
        current.leaderboard = LeaderboardUtils::ShuffleUserInRanksAndFixPlayerAmount(
            current.leaderboard, localScore, 0, amount, false);
    } else {
        Common::Log::Info("leaderboard null");
    }
    // The order of the tests matters. With the same league, a previous group "A" and no current
    // group, both of the first two would match, and the new season has to win so that its popup
    // appears. The movement needs rows on both sides and either another league or another local
    // score: 12 crowns before and 15 now replay a move, while 12 and 12 go straight to
    // Progressing, even if other players changed the order.
    LeagueState next = LeagueState::Progressing;
    if (previous && !previous->leagueGroupID.empty() && previous->league.id == current.league.id &&
        previous->leagueGroupID != current.leagueGroupID)
        next = LeagueState::NotInLeagueNewSeason;
    else if (current.leagueGroupID.empty())
        next = LeagueState::NotInLeague;
    else if (previous && !previous->leaderboard.empty() && !current.leaderboard.empty())
        next = previous->league.id != current.league.id ||
                       LocalScoreOf(previous->leaderboard) != LocalScoreOf(current.leaderboard)
                   ? LeagueState::ProgressionWithRankingMovement
                   : LeagueState::Progressing;
    board->SetState(next);
}

// Asking for the current state does nothing, so its work is not started twice; UpdateView is the
// way to repeat it. The state is stored first because UpdateView reads it.
void LeagueLeaderboardView::SetState(LeagueState state) {
    if (state == state_)
        return;
    state_ = state;
    UpdateView().Forget();
}

Engine::Task<void> LeagueLeaderboardView::UpdateView() { return Refresh(state_); }

// Hides every list before showing one. The lists share objects, such as the message text and the
// card, so hiding a list after showing another could switch off something that was just shown.
void LeagueLeaderboardView::ShowObjects(LeagueState state) {
    Common::Log::Info("Disabling all gameObject");
    SetShown(gameObjectsToShowWhenStateIsNone, false);
    SetShown(gameObjectsToShowWhenStateIsLoading, false);
    SetShown(gameObjectsToShowWhenStateIsLoadingFailed, false);
    SetShown(gameObjectsToShowWhenStateIsNotInLeague, false);
    SetShown(gameObjectsToShowWhenStateIsProgressing, false);
    Common::Log::Info("Enabling all corresponding gameObject");
    switch (state) {
        case LeagueState::None:
            SetShown(gameObjectsToShowWhenStateIsNone, true);
            break;
        case LeagueState::Loading:
            SetShown(gameObjectsToShowWhenStateIsLoading, true);
            break;
        case LeagueState::LoadingFailed:
            SetShown(gameObjectsToShowWhenStateIsLoadingFailed, true);
            break;
        case LeagueState::NotInLeague:
        // The new season has no objects of its own: its popup opens over those of the
        // not-in-league state.
        case LeagueState::NotInLeagueNewSeason:
            SetShown(gameObjectsToShowWhenStateIsNotInLeague, true);
            break;
        case LeagueState::ProgressionWithRankingMovement:
        case LeagueState::Progressing:
            SetShown(gameObjectsToShowWhenStateIsProgressing, true);
            break;
    }
    Common::Log::Info(std::string("state: ") + LeagueStateName(state));
}

// Does nothing on a compact board, which has no card. The new-season and movement states pass the
// previous information, so the card begins with the league the player comes from.
void LeagueLeaderboardView::InitializeCard(const LeagueRemoteSetting& league,
                                           const MyLeagueInformation& information) {
    if (auto* card = leagueInformationContainer.Get())
        card->Initialize(league, information, true, true, false, true, false);
}

// Works for the state it was given, even if state_ changes while it waits. The exceptions thrown
// in the cases guard the agreement between the state and the league information. They are caught
// and logged at the end, so a mismatch leaves the state's objects visible without the rest of its
// work.
Engine::Task<void> LeagueLeaderboardView::Refresh(LeagueState state) {
    if (destroyed_)
        co_return;
    ShowObjects(state);
    try {
        switch (state) {
            case LeagueState::None:
                break;
            case LeagueState::Loading:
                if (auto* text = loadingMessage.Get())
                    Common::LocalizedText::Bind(text, "Leagues/Refreshing", LOADING_TEXT);
                break;
            case LeagueState::LoadingFailed:
                if (auto* text = loadingMessage.Get())
                    Common::LocalizedText::Bind(text, "Leagues/LoadingFailed", LOADING_FAILED_TEXT);
                break;
            case LeagueState::NotInLeague: {
                const auto& previous = LeaguesManager::PreviousLeagueInformation();
                if (myLeagueInformation_ && !myLeagueInformation_->leagueGroupID.empty())
                    throw Engine::InvalidOperationException(
                        "You can't be in the not in league state with a league "
                        "group id. Action: make sure you don't have a league group id.");
                if (previous && !previous->leagueGroupID.empty())
                    throw Engine::InvalidOperationException(
                        "You can't be in the not in league state with a previous league group id. Action: in "
                        "that case, "
                        "you should be in the new season state.");
                if (myLeagueInformation_) {
                    InitializeCard(myLeagueInformation_->league, *myLeagueInformation_);
                    // Saved with an empty group id, so when the next load brings a group, the
                    // new-season test fails and the player simply enters Progressing.
                    LeaguesManager::SetPreviousLeagueInformation(*myLeagueInformation_);
                }
                break;
            }
            case LeagueState::NotInLeagueNewSeason: {
                const auto& previous = LeaguesManager::PreviousLeagueInformation();
                if (!previous || previous->leagueGroupID.empty())
                    throw Engine::InvalidOperationException(
                        "You can't be in the new season state without a previous league information or one "
                        "that has no "
                        "league group id. Action: make sure you have a previous league information with a "
                        "league group "
                        "id.");
                if (myLeagueInformation_ && previous->leagueGroupID == myLeagueInformation_->leagueGroupID)
                    throw Engine::InvalidOperationException(
                        "You can't be in the new season state with the same league "
                        "group id. Action: make sure you have a different league "
                        "group id.");
                // A board shown again while its popup waits (a switch of boards) leaves that popup alone.
                if (myLeagueInformation_ && newSeasonPopup_.Get() == nullptr) {
                    InitializeCard(previous->league, *previous);
                    // Waits for as long as the popup is open. The board may be gone afterwards, so
                    // nothing after this line in the case uses a member.
                    co_await ShowNewSeason(*previous, *myLeagueInformation_);
                }
                break;
            }
            case LeagueState::ProgressionWithRankingMovement: {
                const auto& previous = LeaguesManager::PreviousLeagueInformation();
                if (!previous)
                    throw Engine::InvalidOperationException(
                        "You can't be in the ranking movement state without a previous league information. "
                        "Action: make "
                        "sure you have a previous league information");
                if (myLeagueInformation_) {
                    // The legend already takes the new information, while the card below still
                    // gets the previous one because the move starts from there.
                    if (auto* legend = leagueCrownsInformation.Get())
                        legend->Initialize(*myLeagueInformation_);
                    InitializeCard(previous->league, *previous);
                    StartMovement(*previous, *myLeagueInformation_, -1, -1, false);
                }
                break;
            }
            case LeagueState::Progressing:
                if (myLeagueInformation_)
                    ShowProgressing(*myLeagueInformation_);
                break;
        }
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

// Hands the information to the legend, the card and the list, then saves it as the previous one. A
// later load with the same league and score therefore finds no movement to replay.
void LeagueLeaderboardView::ShowProgressing(const MyLeagueInformation& information) {
    if (auto* legend = leagueCrownsInformation.Get())
        legend->Initialize(information);
    InitializeCard(information.league, information);
    if (auto* list = leagueLeaderboardListAdapter.Get())
        list->SetMyLeagueInformation(information);
    // Not awaited: the scroll waits and runs on its own, while the information is saved at once.
    SmoothScrollToLocalPlayer(true, false).Forget();
    LeaguesManager::SetPreviousLeagueInformation(information);
}

// Both arguments are copies, because the saved previous information they come from can be replaced
// while the popup is open.
Engine::Task<void> LeagueLeaderboardView::ShowNewSeason(MyLeagueInformation previous,
                                                        MyLeagueInformation current) {
    Engine::WeakRef<LeagueLeaderboardView> self(this);
    auto* popup = Common::UIManager::AddPopup<LeagueNewSeasonPopup>(LeagueNewSeasonPopup::TEMPLATE_PATH);
    newSeasonPopup_ = Engine::WeakRef<LeagueNewSeasonPopup>(popup);
    // The result lives in a shared object held by this routine as well, so it can still be read
    // after the popup has been destroyed. It starts as Pending, which is what remains if the popup
    // never reports an end.
    auto outcome = std::make_shared<LeagueNewSeasonPopup::Outcome>(LeagueNewSeasonPopup::Outcome::Pending);
    popup->outcomeSink = outcome;
    co_await popup->OpenAndWaitClose(previous, current);
    auto* board = self.Get();
    if (board == nullptr || board->destroyed_)
        co_return;
    // A popup taken away before it ended (with the UI around it) decides nothing: the next load
    // shows it again.
    if (*outcome == LeagueNewSeasonPopup::Outcome::Pending)
        co_return;
    if (*outcome == LeagueNewSeasonPopup::Outcome::RequestFailed) {
        // The state is set directly so that its refresh can be awaited here; SetState would start
        // it without waiting. The saved previous information stays untouched, so a new load can
        // come back to the new season.
        board->state_ = LeagueState::LoadingFailed;
        co_await board->Refresh(LeagueState::LoadingFailed);
        co_return;
    }
    // Has to come before SetState, because the not-in-league state rejects a previous information
    // that still carries a group id.
    if (*outcome != LeagueNewSeasonPopup::Outcome::Completed)
        LeaguesManager::SetPreviousLeagueInformation(current);
    Common::SaveManager::Save();
    board->SetState(current.leagueGroupID.empty() ? LeagueState::NotInLeague : LeagueState::Progressing);
}

int LeagueLeaderboardView::LocalPlayerIndex() const {
    return myLeagueInformation_ ? Kit::LocalIndex(myLeagueInformation_->leaderboard) : -1;
}

// Scrolls to the local player's row and, if asked, fires its confetti once the row has come to
// rest in view. Disabling the board cancels the token, and the catch at the end lets the routine
// stop quietly.
Engine::Task<void> LeagueLeaderboardView::SmoothScrollToLocalPlayer(bool wait, bool playConfetti) {
    Engine::WeakRef<LeagueLeaderboardView> self(this);
    const Engine::CancellationToken token = RoutineToken();
    try {
        if (wait)
            co_await Engine::Delay(waitSecondsBeforeSmoothScrollOnPlayer, token);
        // Looked up only after the delay, since the board can be destroyed during it.
        auto* board = self.Get();
        if (board == nullptr)
            co_return;
        auto* adapter = board->leagueLeaderboardListAdapter.Get();
        if (adapter == nullptr || adapter->List() == nullptr)
            co_return;
        const int index = board->LocalPlayerIndex();
        adapter->List()->SmoothScrollTo(index, board->smoothScrollDurationInSeconds,
                                        board->normalizedPositionInViewport, board->normalizedPositionInItem);
        if (!playConfetti)
            co_return;
        Engine::WeakRef<LeagueLeaderboardListAdapter> list(adapter);
        // Named so the predicate outlives the co_await expression.
        Engine::Task<void> waitFor1 = Engine::WaitUntil(
            [list, index] {
                auto* owner = list.Get();
                // A list that has gone also ends the wait, which would otherwise never come true.
                // The lookup after it then skips the confetti.
                return owner == nullptr ||
                       (!owner->List()->IsScrolling() && owner->List()->IsItemVisible(index));
            },
            token);
        co_await waitFor1;
        if (auto* owner = list.Get())
            if (auto* row = owner->ViewAt(index))
                row->PlayConfetti();
    } catch (const Engine::OperationCanceledException&) {
    }
}

// Removes what a movement leaves in the scene. The references are emptied at once, so a second
// call, as when OnDestroy follows OnDisable, finds nothing to destroy. The card goes back to full
// opacity so that a run cut short can't leave it faded.
void LeagueLeaderboardView::ClearTemporaryObjects() {
    if (auto* copy = leaderboardUserViewCopy_.Get())
        Engine::SceneObject::Destroy(&copy->Owner());
    if (auto* animation = leagueRankUpAnimation_.Get())
        Engine::SceneObject::Destroy(&animation->Owner());
    leaderboardUserViewCopy_ = {};
    leagueRankUpAnimation_ = {};
    if (auto* card = leagueInformationContainer.Get())
        card->SetAlpha(1);
}

void LeagueLeaderboardView::OnEnable() {
    // A cancelled source can't be used again, so each enabled period gets a new one. It has to
    // exist before UpdateView below, whose routines take their token from it. The link lets
    // OnDestroy cancel it as well.
    routineSource_.emplace(Engine::CancellationTokenSource::CreateLinked({cancelTokenSource_.Token()}));
    if (auto* list = leagueLeaderboardListAdapter.Get())
        list->SetPlayerScrolling(true);
    // A board shown again repeats the work of its state, for example filling the list and
    // scrolling to the player in Progressing. With None there is nothing to repeat until
    // Initialize is called.
    if (state_ != LeagueState::None)
        UpdateView().Forget();
}

void LeagueLeaderboardView::OnDisable() {
    ClearTemporaryObjects();
    // Cancels before dropping the source, since dropping it alone would not tell the running
    // routines to stop.
    if (routineSource_) {
        routineSource_->Cancel();
        routineSource_.reset();
    }
    // Keeps IsMoving from reporting a movement that was cancelled just above.
    moving_ = false;
    // A load cut short starts again at the next Initialize.
    if (state_ == LeagueState::Loading)
        state_ = LeagueState::None;
}

void LeagueLeaderboardView::OnDestroy() {
    // Set before the cancellation, so that a routine woken by it already finds the board marked as
    // destroyed.
    destroyed_ = true;
    // A sound that was started has an id and would otherwise go on after the board is gone.
    if (!rollSoundID_.empty())
        Kit::StopSound(&SoundsList::SNDRollLeaderboard, rollSoundID_, 0.1f);
    cancelTokenSource_.Cancel();
    ClearTemporaryObjects();
}

// Opens the popup without an outcome sink and without storing it in newSeasonPopup_, so its result
// does not change the state of the board.
void LeagueLeaderboardView::TestLeagueNewSeasonsPopup() {
    const auto& previous = LeaguesManager::PreviousLeagueInformation();
    if (!Common::QA::IsTester() || !previous || !myLeagueInformation_)
        return;
    auto* popup = Common::UIManager::AddPopup<LeagueNewSeasonPopup>(LeagueNewSeasonPopup::TEMPLATE_PATH);
    popup->OpenAndWaitClose(*previous, *myLeagueInformation_).Forget();
}

// Also needs a next league to rise into. It forces the move from index 3 to index 0 and the
// rank-up with it.
void LeagueLeaderboardView::TestLeagueRankUpAnimation() {
    const auto& previous = LeaguesManager::PreviousLeagueInformation();
    if (!Common::QA::IsTester() || !previous || !myLeagueInformation_ || !myLeagueInformation_->nextLeague)
        return;
    StartMovement(*previous, *myLeagueInformation_, 3, 0, true);
}

void LeagueLeaderboardView::TestLeaderboardMovementAnimation() {
    const auto& previous = LeaguesManager::PreviousLeagueInformation();
    if (!Common::QA::IsTester() || !previous || !myLeagueInformation_)
        return;
    // The length becomes an int before the subtraction, since an unsigned 0 minus 2 would wrap to
    // a huge number. Ten rows call Range(0, 9); none, one or two rows call Range(0, 1).
    const auto draw = [](size_t length) {
        return Engine::Random::Range(0, std::max(0, static_cast<int>(length) - 2) + 1);
    };
    StartMovement(*previous, *myLeagueInformation_, draw(previous->leaderboard.size()),
                  draw(myLeagueInformation_->leaderboard.size()), false);
}

} // namespace Quorvanel::Zolto
