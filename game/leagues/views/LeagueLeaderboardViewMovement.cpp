// The league board's ranking movement: the player's row travels from its old place to its new
// one, or its score counts up in place, and a change of league ends with the rank-up animation.
#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/app/SoundsList.h"
#include "game/leagues/LeaguesManager.h"
#include "game/leagues/views/LeagueInformationContainer.h"
#include "game/leagues/views/LeagueLeaderboardListAdapter.h"
#include "game/leagues/views/LeagueLeaderboardUserView.h"
#include "game/leagues/views/LeagueLeaderboardView.h"
#include "game/leagues/views/LeagueRankUpAnimation.h"
#include "game/leagues/views/LeagueViewKit.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Zolto {
namespace {

using Kit = LeagueViewKit;

// Travel uses this time for the last slide, when the floating row moves from where it hovers onto
// the centre of its new place.
constexpr float LANDING_SECONDS = 0.5f;
// Overshoot strength of the usual back easing curves; this value makes BackOut rise about a tenth
// past its end value before it settles.
constexpr float BACK = 1.70158f;

float DeltaTime() { return static_cast<float>(Engine::Application::Instance().DeltaTime()); }
// Fast start and slow finish: half of the time (x = 0.5) already gives 0.75 of the way.
float EaseOutQuad(float x) { return std::clamp(x * (2 - x), 0.0f, 1.0f); }
// Runs from 0 to 1 but passes 1 on the way: x = 0.5 gives about 1.088. A scale driven by it swells
// a little beyond its goal, then settles exactly on it at x = 1.
float BackOut(float x) {
    const float t = x - 1;
    return 1 + (BACK + 1) * t * t * t + BACK * t * t;
}
// The mirror of BackOut: it first dips below 0 (x = 0.5 gives about -0.088), so a scale moves
// slightly the wrong way before it heads for its goal.
float BackIn(float x) { return (BACK + 1) * x * x * x - BACK * x * x; }
// Rounds to the nearest whole number, halves away from zero, so scores and ranks stay integers:
// from 10 to 20 at t = 0.75 the step is 7.5, rounded to 8, and the result is 18.
int Lerp(int from, int to, float t) {
    return from + static_cast<int>(std::lround(static_cast<float>(to - from) * t));
}

// The run works on its own rows, so what it changes never reaches the stored informations.
MyLeagueInformation DeepCopy(const MyLeagueInformation& information) {
    // Copying the struct copies the row pointers, not the rows behind them, so the list is emptied
    // and rebuilt with new row objects.
    MyLeagueInformation copy = information;
    copy.leaderboard.clear();
    // Null entries stay null instead of being dropped, which keeps every index valid for both the
    // copy and the source.
    for (const UserRankPtr& row : information.leaderboard)
        copy.leaderboard.push_back(row ? std::make_shared<UserRank>(row->id, row->displayName, row->avatarID,
                                                                    row->rank, row->score, row->Rewards())
                                       : nullptr);
    return copy;
}

} // namespace

// State of one movement. It lives in the coroutine frame of DoLeaderboardMovementAnimation, which
// awaits Travel, CountInPlace and Finish in turn, so the reference they receive stays valid across
// their waits.
struct LeagueLeaderboardView::Run {
    MyLeagueInformation previous;
    MyLeagueInformation current;
    // Set only for a forced rank-up, where the current league is swapped for the next one; Finish
    // puts this value back before anything is stored.
    std::optional<LeagueRemoteSetting> originalLeague;
    bool leagueUp = false;
    float height = 0;
    float spacing = 0;
    // Place in the previous leaderboard, with -1 for a player who isn't there. Travel also uses it
    // as the slot where the placeholder is inserted.
    int previousIndex = -1;
    // Place in the rows returned by Shown(), which are the old ones when the league changes.
    int currentIndex = -1;
    // Place of the landing row in the travelling list, which has one row more than Shown() because
    // of the placeholder.
    int targetIndex = -1;
    bool playConfetti = false;
    UserRankPtr placeholder;

    // A change of league is played on the old board, because the new league's rows belong on
    // screen only once the rank-up animation is over.
    const MyLeagueInformation& Shown() const { return leagueUp ? previous : current; }
};

// Starts the run without waiting for it. Failures don't come back to the caller: the coroutine
// logs them and cleans up by itself.
void LeagueLeaderboardView::StartMovement(MyLeagueInformation previous, MyLeagueInformation current,
                                          int forcedPrevious, int forcedCurrent, bool forceRankUp) {
    DoLeaderboardMovementAnimation(std::move(previous), std::move(current), forcedPrevious, forcedCurrent,
                                   forceRankUp)
        .Forget();
}

// Takes both informations by value because the run goes on over many frames after the caller has
// returned. A forced index of -1 means that the place is looked up from the local player's row.
Engine::Task<void> LeagueLeaderboardView::DoLeaderboardMovementAnimation(MyLeagueInformation previous,
                                                                         MyLeagueInformation current,
                                                                         int forcedPreviousIndex,
                                                                         int forcedCurrentIndex,
                                                                         bool forceLeagueRankUp) {
    Engine::WeakRef<LeagueLeaderboardView> self(this);
    // Each wait below gets this token, so a cancelled routine leaves through an exception and
    // still reaches the cleanup at the end.
    const Engine::CancellationToken token = RoutineToken();
    auto* adapter = leagueLeaderboardListAdapter.Get();
    if (adapter == nullptr)
        co_return;
    // The flag and the scroll lock go together: both are undone at the end of the method, whether
    // the run finishes, is cancelled or fails.
    moving_ = true;
    adapter->SetPlayerScrolling(false);
    Run run;
    run.previous = DeepCopy(previous);
    run.current = DeepCopy(current);
    try {
        // Forcing matters only when the league didn't change by itself. Making the next league the
        // current one lets the ordinary comparison below detect a rank-up, with no separate path
        // for the forced case.
        if (forceLeagueRankUp && run.previous.league.id == run.current.league.id) {
            if (!run.current.nextLeague)
                throw Engine::ArgumentException(
                    "You can't force a league rank up if the next league is not set. "
                    "Action: make sure you have set the next league");
            run.originalLeague = run.current.league;
            run.current.league = *run.current.nextLeague;
        }
        run.leagueUp = run.previous.league.id != run.current.league.id;
        run.height = adapter->DefaultItemSize();
        run.spacing = adapter->Spacing();
        run.previousIndex =
            forcedPreviousIndex != -1 ? forcedPreviousIndex : Kit::LocalIndex(run.previous.leaderboard);
        // When the league changes and no index is forced, both lookups read the previous rows and
        // find the same place, so the run counts in place instead of travelling.
        run.currentIndex =
            forcedCurrentIndex != -1 ? forcedCurrentIndex : Kit::LocalIndex(run.Shown().leaderboard);
        // A smaller index is a higher place, so going from 5 to 2 earns confetti and going from 2
        // to 5 doesn't, unless the league changes.
        run.playConfetti = run.currentIndex < run.previousIndex || run.leagueUp;
        if (run.previousIndex == run.currentIndex || run.previousIndex == -1 || run.currentIndex == -1) {
            // The old rows are shown first, so that counting starts from the score the player last
            // saw.
            adapter->SetMyLeagueInformation(run.previous);
            co_await CountInPlace(run, token);
        } else {
            co_await Travel(run, token);
        }
        // The view may have been destroyed during the waits above, so it is reached through the
        // weak reference again.
        if (auto* board = self.Get())
            co_await board->Finish(run, token);
    } catch (const Engine::OperationCanceledException&) {
    } catch (...) {
        // Cancellation is an expected end and passes silently through the clause above; other
        // failures are logged here, and both carry on to the cleanup.
        Common::Log::Exception(std::current_exception());
    }
    if (auto* board = self.Get()) {
        board->moving_ = false;
        if (auto* list = board->leagueLeaderboardListAdapter.Get())
            list->SetPlayerScrolling(true);
    }
}

// A negative waitForMovementSeconds parks the run, checked once a frame, until other code raises
// it. If it goes from -1 to 0.5, the run then waits half a second more, and after that the fixed
// pause before the scroll.
Engine::Task<void> LeagueLeaderboardView::Hold(Engine::CancellationToken token) {
    while (waitForMovementSeconds < 0)
        co_await Engine::NextFrame(token);
    if (waitForMovementSeconds > 0)
        co_await Engine::Delay(waitForMovementSeconds, token);
    co_await Engine::Delay(waitSecondsBeforeSmoothScrollOnPlayer, token);
}

Engine::Task<void> LeagueLeaderboardView::ScrollAndWait(int index, float seconds,
                                                        Engine::CancellationToken token) {
    Engine::RecyclingList* list = leagueLeaderboardListAdapter->List();
    list->SmoothScrollTo(index, seconds, normalizedPositionInViewport, normalizedPositionInItem);
    Engine::WeakRef<Engine::RecyclingList> listRef(list);
    // Named so the predicate outlives the co_await expression.
    Engine::Task<void> waitFor1 = Engine::WaitUntil(
        [listRef, index] {
            auto* owner = listRef.Get();
            // Both conditions are needed: an item can come into view while the list is still
            // moving, and its position is only usable once the list rests. A destroyed list ends
            // the wait.
            return owner == nullptr || (!owner->IsScrolling() && owner->IsItemVisible(index));
        },
        token);
    co_await waitFor1;
}

// Animates a row between full height and no room at all. The closed size is -spacing rather than
// 0, so that it cancels the gap the list adds beside the row: with height 100 and spacing 10,
// closing runs from 100 to -10 and opening runs from -10 to 100.
Engine::Task<void> LeagueLeaderboardView::ResizeOver(int index, float duration, bool opening,
                                                     Engine::CancellationToken token) {
    Engine::RecyclingList* list = leagueLeaderboardListAdapter->List();
    const float height = leagueLeaderboardListAdapter->DefaultItemSize();
    const float spacing = leagueLeaderboardListAdapter->Spacing();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += DeltaTime();
        const float t = EaseOutQuad(elapsed / duration);
        list->ResizeItem(index,
                         opening ? (height + spacing) * t - spacing : height + (-spacing - height) * t);
        co_await Engine::NextFrame(token);
    }
}

// Scales the floating row. The scale is written before each wait, so the first pass applies the
// starting value at once, and a duration of zero or less jumps straight to the end value.
Engine::Task<void> LeagueLeaderboardView::ScaleOver(float from, float to, float duration, bool easeOut,
                                                    Engine::CancellationToken token) {
    float elapsed = 0;
    while (true) {
        token.ThrowIfCancellationRequested();
        auto* copy = leaderboardUserViewCopy_.Get();
        // With no floating row left there is nothing to scale, and the caller simply goes on.
        if (copy == nullptr)
            co_return;
        const float x = duration <= 0 ? 1.0f : std::clamp(elapsed / duration, 0.0f, 1.0f);
        const float scale = from + (to - from) * (easeOut ? BackOut(x) : BackIn(x));
        copy->Owner().Transform().SetLocalScale({scale, scale, 1});
        // x is clamped to 1 and both curves return 1 there, so the last scale written is the
        // requested end value.
        if (x >= 1)
            co_return;
        co_await Engine::NextFrame(token);
        elapsed += DeltaTime();
    }
}

// Plays the move to another place. A placeholder with the old values stands in the old slot while
// the real row waits hidden in the new one; a floating copy lifts off the first, counts while the
// list scrolls, and lands on the second. Both indices must differ and be set, which the caller
// checks.
Engine::Task<void> LeagueLeaderboardView::Travel(Run& run, Engine::CancellationToken token) {
    LeagueLeaderboardListAdapter* adapter = leagueLeaderboardListAdapter.Get();
    // This copies the list but shares its row objects with the run, so a row hidden here is hidden
    // in the run too and has to be shown again before the end.
    std::vector<UserRankPtr> rows = run.Shown().leaderboard;
    const UserRankPtr landing = rows[static_cast<size_t>(run.currentIndex)];
    const UserRankPtr leaving = run.previous.leaderboard[static_cast<size_t>(
        std::clamp(run.previousIndex, 0, static_cast<int>(run.previous.leaderboard.size()) - 1))];
    // The placeholder is the player as they were: identity and rewards of the landing row, rank
    // and score of the old one.
    run.placeholder = std::make_shared<UserRank>(landing->id, landing->displayName, landing->avatarID,
                                                 leaving->rank, leaving->score, landing->Rewards());
    // A forced index, or a previous board longer than the one shown, can point past the end. With
    // 8 rows and a previous index of 11, the move starts from row 7.
    if (run.previousIndex < 0 || run.previousIndex >= static_cast<int>(rows.size())) {
        Common::Log::Error(
            "Previous index (" + std::to_string(run.previousIndex) +
                ") is out of leaderboard bounds (length:" + std::to_string(rows.size()) +
                "). Falling back to last index. Action: ensure leaderboard has same length than "
                "previous one",
            &Owner());
        run.previousIndex = static_cast<int>(rows.size()) - 1;
    }
    rows.insert(rows.begin() + run.previousIndex, run.placeholder);
    // The insertion shifts the rows behind it. Moving up from 5 to 2, the landing row stays at 2;
    // moving down from 2 to 5, the placeholder at 2 pushes it to 6.
    run.targetIndex = run.currentIndex + (run.previousIndex < run.currentIndex ? 1 : 0);
    // Hidden until the landing, so the player doesn't appear in the old and the new place at once.
    rows[static_cast<size_t>(run.targetIndex)]->SetIsHidden(true);
    MyLeagueInformation travelling = run.Shown();
    travelling.leaderboard = rows;
    adapter->SetMyLeagueInformation(travelling);
    adapter->List()->SetNormalizedPosition(1);

    co_await Hold(token);
    co_await ScrollAndWait(run.previousIndex, smoothScrollDurationInSeconds, token);
    // Looked up after the scroll, when the row is in view. If there is still no view for it, the
    // copy starts from the board's own rectangle.
    LeagueLeaderboardUserView* origin = adapter->ViewAt(run.previousIndex);
    co_await Engine::Delay(waitBeforeShrinking, token);

    // No wait lies between hiding the placeholder and filling the copy, so the switch from one to
    // the other happens within a single frame.
    run.placeholder->SetIsHidden(true);
    auto* copy = LeaderboardUserView::Create<LeagueLeaderboardUserView>(&Owner(), "FloatingPlayerRow");
    auto* copyRect = copy->Owner().GetComponent<Engine::RectTransform>();
    const Engine::UIRect place = origin != nullptr
                                     ? origin->Owner().GetComponent<Engine::RectTransform>()->WorldRect()
                                     : Owner().GetComponent<Engine::RectTransform>()->WorldRect();
    // With both anchors on one point the size delta is the real size, and with a centred pivot the
    // position is the row's centre, which is what the later slide moves.
    copyRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    copyRect->SetPivot({0.5f, 0.5f});
    copyRect->SetSizeDelta({place.size().x, run.height});
    copyRect->SetPosition(place.center());
    leaderboardUserViewCopy_ = Engine::WeakRef<LeagueLeaderboardUserView>(copy);
    // The copy has its own data object: counting its score and rank leaves the hidden placeholder
    // and the landing row unchanged.
    auto floating = std::make_shared<UserRank>(run.placeholder->id, run.placeholder->displayName,
                                               run.placeholder->avatarID, run.placeholder->rank,
                                               run.placeholder->score, run.placeholder->Rewards());
    copy->crownsForNextLeague = run.previous.league.totalCrownsForNextLeague.value_or(0);
    copy->SetUser(floating);
    co_await ScaleOver(1, hoveringScale, hoveringScaleDuration, true, token);
    co_await ResizeOver(run.previousIndex, shrinkDuration, false, token);
    co_await Engine::Delay(waitSecondsBeforeScroll, token);

    rollSoundID_ = Kit::PlaySound(&SoundsList::SNDRollLeaderboard);
    // This scroll isn't awaited, so the list moves while the loop below counts score and rank over
    // the same duration.
    adapter->List()->SmoothScrollTo(run.targetIndex, scrollDurationInSeconds, normalizedPositionInViewport,
                                    normalizedPositionInItem);
    const int fromScore = floating->score;
    const int fromRank = floating->rank;
    const int toScore = landing->score;
    const int toRank = landing->rank;
    for (float elapsed = 0; elapsed < scrollDurationInSeconds;) {
        co_await Engine::NextFrame(token);
        elapsed += DeltaTime();
        const float t = EaseOutQuad(elapsed / scrollDurationInSeconds);
        // The setters run only when the rounded number changes, not on each frame.
        if (const int score = Lerp(fromScore, toScore, t); score != floating->score)
            floating->SetScore(score);
        if (const int rank = Lerp(fromRank, toRank, t); rank != floating->rank)
            floating->SetRank(rank);
    }
    Engine::WeakRef<Engine::RecyclingList> list(adapter->List());
    const int target = run.targetIndex;
    // Named so the predicate outlives the co_await expression.
    Engine::Task<void> waitFor2 = Engine::WaitUntil(
        [list, target] {
            auto* owner = list.Get();
            return owner == nullptr || (!owner->IsScrolling() && owner->IsItemVisible(target));
        },
        token);
    co_await waitFor2;
    // The new slot opens only after the scroll has stopped there, so the gap grows in view under
    // the floating row.
    co_await ResizeOver(run.targetIndex, growDuration, true, token);

    // Start and end are measured once, after the gap has opened. Without a landing view the slide
    // is skipped and the copy shrinks where it is.
    if (auto* landingView = adapter->ViewAt(run.targetIndex)) {
        const glm::vec2 from = copyRect->WorldRect().center();
        const glm::vec2 to = landingView->Owner().GetComponent<Engine::RectTransform>()->WorldRect().center();
        for (float elapsed = 0; elapsed < LANDING_SECONDS;) {
            co_await Engine::NextFrame(token);
            elapsed += DeltaTime();
            // copyRect is a plain pointer into the floating row, so cancellation and the weak
            // reference are checked after each wait before it is used.
            token.ThrowIfCancellationRequested();
            if (leaderboardUserViewCopy_.Get() == nullptr)
                break;
            copyRect->SetPosition(from + (to - from) * EaseOutQuad(elapsed / LANDING_SECONDS));
        }
    }
    co_await ScaleOver(hoveringScale, 1, scaleBackDuration, false, token);
    token.ThrowIfCancellationRequested();
    if (auto* floatingView = leaderboardUserViewCopy_.Get())
        Engine::SceneObject::Destroy(&floatingView->Owner());
    leaderboardUserViewCopy_ = {};
    // Undoes the hiding on the shared row objects before the list is set again. The placeholder
    // was never part of the run's own rows, so it disappears with the travelling list.
    for (const UserRankPtr& row : run.Shown().leaderboard)
        if (row)
            row->SetIsHidden(false);
    adapter->SetMyLeagueInformation(run.Shown());
    Kit::StopSound(&SoundsList::SNDRollLeaderboard, rollSoundID_, scaleBackDuration);
    rollSoundID_.clear();
    Kit::PlaySound(&SoundsList::SNDNewRank);
}

// Handles an unchanged place, a player missing from one of the boards, and the usual change of
// league. The list already holds the previous rows, and the score counts up on the row itself.
Engine::Task<void> LeagueLeaderboardView::CountInPlace(Run& run, Engine::CancellationToken token) {
    auto* adapter = leagueLeaderboardListAdapter.Get();
    co_await Hold(token);
    const int index = run.currentIndex;
    // A player with no place in the list gets no count; the run then goes straight on to Finish.
    if (index >= 0 && index < static_cast<int>(adapter->Data.size())) {
        co_await ScrollAndWait(index, smoothScrollDurationInSeconds, token);
        const UserRankPtr row = adapter->Data[static_cast<size_t>(index)];
        // On a rank-up the count fills the old league's goal: with 42 crowns and a goal of 50 it
        // runs from 42 to 50. Otherwise it ends at the score the current board has at this index,
        // or stays as it is when that board is shorter.
        const int to = run.leagueUp ? run.previous.league.totalCrownsForNextLeague.value_or(0)
                       : index < static_cast<int>(run.current.leaderboard.size())
                           ? run.current.leaderboard[static_cast<size_t>(index)]->score
                           : row->score;
        const int from = row->score;
        for (float elapsed = 0; elapsed < scrollDurationInSeconds;) {
            co_await Engine::NextFrame(token);
            elapsed += DeltaTime();
            if (const int score = Lerp(from, to, EaseOutQuad(elapsed / scrollDurationInSeconds));
                score != row->score)
                row->SetScore(score);
        }
    }
    // Replaces the value worked out from the indices: a count within the league ends with
    // confetti, a rank-up doesn't.
    run.playConfetti = !run.leagueUp;
}

// Common end of both movements: plays the rank-up if there is one, stores the result, then shows
// the final board and scrolls to the player.
Engine::Task<void> LeagueLeaderboardView::Finish(Run& run, Engine::CancellationToken token) {
    Engine::WeakRef<LeagueLeaderboardView> self(this);
    MyLeagueInformation settled = run.current;
    if (run.originalLeague)
        settled.league = *run.originalLeague;
    // The rank-up's rewards are granted, then this stored and saved, then shown: a page left
    // during the display never replays the rank-up.
    const auto store = [settled] {
        // Works on its own copy of the settled information, so the animation can call it even
        // after this view is gone.
        LeaguesManager::SetPreviousLeagueInformation(settled);
        Common::SaveManager::Save();
    };
    if (run.leagueUp)
        co_await LeagueRankUp(run.previous, run.current, store);
    auto* board = self.Get();
    if (board == nullptr)
        co_return;
    // Covers the runs without a rank-up. After a rank-up it writes the same information again.
    store();
    board->InitializeCard(settled.league, settled);
    if (auto* adapter = board->leagueLeaderboardListAdapter.Get())
        adapter->SetMyLeagueInformation(settled);
    co_await board->SmoothScrollToLocalPlayer(true, run.playConfetti);
    // A cancelled run stops here and leaves state_ as it was.
    token.ThrowIfCancellationRequested();
    if (auto* done = self.Get()) {
        done->state_ = LeagueState::Progressing;
    }
}

// Shows the rank-up animation above the page and waits for it. The two leagues are copied before
// the first wait.
Engine::Task<void> LeagueLeaderboardView::LeagueRankUp(const MyLeagueInformation& previous,
                                                       const MyLeagueInformation& next,
                                                       std::function<void()> onRewardsGranted) {
    const Engine::CancellationToken token = RoutineToken();
    const LeagueRemoteSetting from = previous.league;
    const LeagueRemoteSetting to = next.league;
    Engine::WeakRef<LeagueLeaderboardView> self(this);
    co_await Engine::Delay(delayBeforeOpeningLeagueUpAnimation, token);
    // The board's own league card is made invisible while the animation plays, and gets its
    // opacity back below.
    if (auto* card = leagueInformationContainer.Get())
        card->SetAlpha(0);
    Engine::RectTransform* root = Common::UIManager::Root();
    Engine::SceneObject* object = Engine::Resources::Instantiate(LeagueRankUpAnimation::TEMPLATE_PATH,
                                                                 root != nullptr ? &root->Owner() : nullptr);
    auto* animation = object->GetComponent<LeagueRankUpAnimation>();
    leagueRankUpAnimation_ = Engine::WeakRef<LeagueRankUpAnimation>(animation);
    // Set before Initialize, so the callback is in place before the animation starts its work.
    animation->onRewardsGranted = std::move(onRewardsGranted);
    animation->Initialize(from, to);
    Engine::WeakRef<LeagueRankUpAnimation> running(animation);
    // Named so the predicate outlives the co_await expression.
    Engine::Task<void> waitFor3 = Engine::WaitUntil(
        [running] {
            auto* current = running.Get();
            // An animation destroyed from elsewhere counts as finished; otherwise this wait would
            // go on until cancelled.
            return current == nullptr || current->IsCompleted();
        },
        token);
    co_await waitFor3;
    // From here on members are reached through this pointer, because the view may have gone while
    // the animation ran.
    auto* board = self.Get();
    if (board == nullptr)
        co_return;
    if (auto* card = board->leagueInformationContainer.Get())
        card->SetAlpha(1);
    if (auto* current = running.Get())
        Engine::SceneObject::Destroy(&current->Owner());
    board->leagueRankUpAnimation_ = {};
}

} // namespace Quorvanel::Zolto
