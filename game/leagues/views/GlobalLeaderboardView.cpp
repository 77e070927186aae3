/*
 * Shows the global leaderboard, with the first three rows on a fixed podium and the rest in a
 * scrolling list, and brings the local player's row into view. Create builds the objects, and
 * Initilialize then starts a single load that ends with either the content or a failure message on
 * screen. UpdateView fills the row views from the loaded ranks, creates list rows on demand and
 * finally centres the list. Work that resumes after a wait relies on weak references and on a
 * token that OnDestroy cancels.
 */
#include "game/leagues/views/GlobalLeaderboardView.h"

#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "framework/tools/Log.h"
#include "framework/widgets/ScrollRectTools.h"
#include "game/app/ZoltoServer.h"
#include "game/leagues/LeaderboardsManager.h"
#include "game/leagues/views/LeaderboardUserView.h"
#include "game/leagues/views/LeagueViewKit.h"

#include <algorithm>

namespace Quorvanel::Zolto {
namespace {

using Kit = LeagueViewKit;
constexpr float PODIUM_TOP = 20;

void SetShown(const std::vector<Engine::WeakRef<Engine::SceneObject>>& objects, bool shown) {
    for (const auto& object : objects)
        if (auto* item = object.Get())
            item->SetActive(shown);
}

} // namespace

GlobalLeaderboardView* GlobalLeaderboardView::Create(Engine::SceneObject* parent) {
    auto* object = Engine::UIFactory::CreateStretched("GlobalLeaderboard", parent);
    auto* board = object->AddComponent<GlobalLeaderboardView>();
    auto* content = Engine::UIFactory::CreateStretched("Content", object);
    auto* podium = Engine::UIFactory::CreateStretched("Podium", content);
    podium->GetComponent<Engine::RectTransform>()->SetOffsetMin({30, 0});
    podium->GetComponent<Engine::RectTransform>()->SetOffsetMax({-30, 0});
    for (size_t i = 0; i < board->topUserViews.size(); ++i) {
        auto* row = LeaderboardUserView::Create<LeaderboardUserView>(podium, "Top" + std::to_string(i + 1));
        // Rows are stacked downwards from the top margin: the third one, i = 2, sits at -20 minus
        // two row pitches, a pitch being the row height plus its spacing.
        row->Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition(
            {0, -PODIUM_TOP - static_cast<float>(i) * (Kit::ROW_HEIGHT + Kit::ROW_SPACING)});
        board->topUserViews[i] = Engine::WeakRef<LeaderboardUserView>(row);
    }
    auto* listArea = Engine::UIFactory::CreateStretched("ListArea", content);
    // The list begins below the podium: the 20 margin, three row pitches and another 20 as a gap.
    // The 3 here and those in UpdateView have to match the size of topUserViews.
    listArea->GetComponent<Engine::RectTransform>()->SetOffsetMax(
        {-30, -PODIUM_TOP - 3 * (Kit::ROW_HEIGHT + Kit::ROW_SPACING) - 20});
    listArea->GetComponent<Engine::RectTransform>()->SetOffsetMin({30, 10});
    auto* scroll = Kit::AddScrollView(listArea, "List");
    board->userViewsScrollRect = Engine::WeakRef<Engine::ScrollRect>(scroll);
    board->userViewsContainer = Engine::WeakRef<Engine::SceneObject>(&scroll->Content()->Owner());
    auto* message = Kit::AddLabel(object, "LoadingMessage", "", 48, Engine::Color::White(), {0.5f, 0.5f},
                                  {0, 0}, {960, 300}, true);
    board->loadingMessage = Engine::WeakRef<Engine::Text>(message);
    board->loadingInProgressToShow = {Engine::WeakRef<Engine::SceneObject>(&message->Owner())};
    board->loadingInProgressToHide = {Engine::WeakRef<Engine::SceneObject>(content)};
    message->Owner().SetActive(false);
    return board;
}

void GlobalLeaderboardView::Initilialize() {
    // Load ends in Initialized after a failure as well, so calling this again does not retry; it
    // only logs the warning.
    if (state_ != Common::InitializationState::None) {
        Common::Log::Warning("Trying to initialize twice. Action: ensure you call Initialize only one time",
                             &Owner());
        return;
    }
    state_ = Common::InitializationState::IsInitializing;
    Load().Forget();
}

Engine::Task<void> GlobalLeaderboardView::Load() {
    Engine::WeakRef<GlobalLeaderboardView> self(this);
    const Engine::CancellationToken token = cancelTokenSource_.Token();
    if (auto* text = loadingMessage.Get())
        Common::LocalizedText::Bind(text, "Leagues/Refreshing", LOADING_TEXT);
    SetShown(loadingInProgressToHide, false);
    SetShown(loadingInProgressToShow, true);
    std::optional<std::vector<UserRankPtr>> rows;
    try {
        rows = (co_await LeaderboardsManager::Instance().GetCurrentLeaderboards()).globalLeaderboardRanks;
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    // The request is given no token, so it can finish after the view was destroyed or cancelled.
    // Until this check has passed, only locals may be used.
    auto* board = self.Get();
    if (board == nullptr || token.IsCancellationRequested()) {
        if (board != nullptr)
            board->state_ = Common::InitializationState::Initialized;
        co_return;
    }
    // A request that threw leaves rows empty, and it gets the same failure message as an answer
    // without rows.
    if (rows && !rows->empty()) {
        SetShown(board->loadingInProgressToHide, true);
        SetShown(board->loadingInProgressToShow, false);
        board->leaderboardsRanks_ = std::move(*rows);
        // Has to be set before UpdateView, which returns at once in any other state.
        board->state_ = Common::InitializationState::Initialized;
        co_await board->UpdateView();
        co_return;
    }
    if (auto* text = board->loadingMessage.Get())
        ZoltoServer::HasPendingGames()
            ? Common::LocalizedText::Bind(
                  text, "Leagues/LoadingFailedGamesSaved",
                  "Unable to get leaderboards !\nDon't worry, all your games are saved :-)\nTry again later.")
            : Common::LocalizedText::Bind(text, "Leagues/LoadingFailed",
                                          "Unable to get leaderboards !\nTry again later.");
    board->state_ = Common::InitializationState::Initialized;
}

// Creates the missing rows up to index and keeps them for reuse. With two rows present, index 4
// adds three, placed at pitches 2, 3 and 4. Returns null when the container is gone and the row
// was never made, or when the row was destroyed.
LeaderboardUserView* GlobalLeaderboardView::ListView(size_t index) {
    Engine::SceneObject* container = userViewsContainer.Get();
    while (allUserViews_.size() <= index && container != nullptr) {
        auto* row = LeaderboardUserView::Create<LeaderboardUserView>(container, "Row");
        row->Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition(
            {0, -static_cast<float>(allUserViews_.size()) * (Kit::ROW_HEIGHT + Kit::ROW_SPACING)});
        allUserViews_.push_back(Engine::WeakRef<LeaderboardUserView>(row));
    }
    return index < allUserViews_.size() ? allUserViews_[index].Get() : nullptr;
}

Engine::Task<void> GlobalLeaderboardView::UpdateView() {
    if (state_ != Common::InitializationState::Initialized || leaderboardsRanks_.empty())
        co_return;
    const size_t count = leaderboardsRanks_.size();
    // With fewer than three ranks, the unused podium rows are hidden.
    for (size_t i = 0; i < topUserViews.size(); ++i)
        if (auto* view = topUserViews[i].Get())
            view->Owner().SetActive(i < count);
    bool localOnPodium = false;
    for (size_t i = 0; i < count; ++i) {
        // The first three ranks go to the podium and the rest to the list, shifted by three: rank
        // index 3 fills list row 0, and ten ranks need seven list rows.
        LeaderboardUserView* view = i < 3 ? topUserViews[i].Get() : ListView(i - 3);
        if (view == nullptr)
            continue;
        view->SetUser(leaderboardsRanks_[i]);
        // A null row in the server's answer stays a null pointer, so it is checked before use.
        if (leaderboardsRanks_[i] && leaderboardsRanks_[i]->IsLocalUser()) {
            localUserView_ = Engine::WeakRef<LeaderboardUserView>(view);
            localOnPodium = i < 3;
        }
    }
    // The content height follows the number of list rows, which gives the scroll view its range:
    // seven rows make seven pitches.
    if (Engine::SceneObject* container = userViewsContainer.Get())
        container->GetComponent<Engine::RectTransform>()->SetSizeDelta(
            {0, static_cast<float>(allUserViews_.size()) * (Kit::ROW_HEIGHT + Kit::ROW_SPACING)});
    // The podium lies outside the scroll view, so a local player shown there needs no scrolling.
    // If the local player has no row at all, the target is null and the centring ends with false.
    if (!localOnPodium)
        co_await StartCenterScrollRectToTarget(localUserView_.Get(), true);
}

// Only one centring of this kind runs at a time. A call made meanwhile gets the pending task, and
// its own target and wait are ignored.
Engine::Task<bool> GlobalLeaderboardView::StartCenterScrollRectToTarget(LeaderboardUserView* target,
                                                                        bool waitTwoFrames) {
    if (pendingCentring_)
        return pendingCentring_->Task();
    pendingCentring_ = std::make_shared<Engine::TaskCompletionSource<bool>>();
    // Taken before Center starts, because Center can finish immediately on a null target and clear
    // pendingCentring_.
    auto task = pendingCentring_->Task();
    Center(Engine::WeakRef<LeaderboardUserView>(target), waitTwoFrames, pendingCentring_).Forget();
    return task;
}

Engine::Task<void> GlobalLeaderboardView::Center(
    Engine::WeakRef<LeaderboardUserView> target, bool waitTwoFrames,
    std::shared_ptr<Engine::TaskCompletionSource<bool>> pending) {
    Engine::WeakRef<GlobalLeaderboardView> self(this);
    // Each exit of Center after this point goes through here, so an awaiting caller is not left
    // hanging. The member is cleared before the result is set, so a caller that resumes can
    // request a new centring, and only if it still holds this call's own source.
    const auto finish = [self, pending](bool done) {
        if (!pending)
            return;
        if (auto* board = self.Get(); board != nullptr && board->pendingCentring_ == pending)
            board->pendingCentring_.reset();
        pending->TrySetResult(done);
    };
    if (target.Get() == nullptr) {
        finish(false);
        co_return;
    }
    try {
        // The position is measured one or two frames later, so that rows created just now can be
        // laid out first. A cancelled wait reaches the caller as false, not as an exception.
        co_await Engine::DelayFrames(waitTwoFrames ? 2 : 1, cancelTokenSource_.Token());
    } catch (...) {
        finish(false);
        co_return;
    }
    auto* board = self.Get();
    auto* row = target.Get();
    Engine::ScrollRect* scroll = board != nullptr ? board->userViewsScrollRect.Get() : nullptr;
    if (scroll == nullptr || row == nullptr) {
        finish(false);
        co_return;
    }
    const glm::vec2 position =
        Common::ScrollRectTools::GetItemPosition(*row->Owner().GetComponent<Engine::RectTransform>(),
                                                 *scroll->Owner().GetComponent<Engine::RectTransform>(),
                                                 *scroll->Viewport(), *scroll, *scroll->Content());
    // Rows near either end can yield a position outside the scrollable range of 0 to 1.
    scroll->SetVerticalNormalizedPosition(std::clamp(position.y, 0.0f, 1.0f));
    finish(true);
}

void GlobalLeaderboardView::Start() {
    if (auto* rect = Owner().GetComponent<Engine::RectTransform>())
        dimensionsChanged_ = rect->DimensionsChanged().Subscribe([this] {
            // A new size shifts the visible part of the list, so it is centred again after one
            // frame. The null source means that nobody awaits the result and that a pending
            // centring is left untouched.
            if (localUserView_.Get() != nullptr)
                Center(localUserView_, false, nullptr).Forget();
        });
}

void GlobalLeaderboardView::OnDestroy() {
    // The handler captures this, so its subscription ends with the view. The cancellation then
    // stops frame waits and makes a load still in progress quit at its check.
    dimensionsChanged_.Reset();
    cancelTokenSource_.Cancel();
}

} // namespace Quorvanel::Zolto
