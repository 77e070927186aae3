#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "framework/tools/InitializationState.h"
#include "game/leagues/UserRank.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Quorvanel::Zolto {

class LeaderboardUserView;

// The global crowns leaderboard: a podium of the three best and a scrolling list of the rows
// around the player, centred on the player's row. Fetched once in the board's life.
class GlobalLeaderboardView : public Engine::Component {
public:
    static constexpr const char* LOADING_TEXT = "Refreshing leaderboards...";

    std::array<Engine::WeakRef<LeaderboardUserView>, 3> topUserViews;
    Engine::WeakRef<Engine::ScrollRect> userViewsScrollRect;
    Engine::WeakRef<Engine::SceneObject> userViewsContainer;
    Engine::WeakRef<Engine::Text> loadingMessage;
    std::vector<Engine::WeakRef<Engine::SceneObject>> loadingInProgressToShow;
    std::vector<Engine::WeakRef<Engine::SceneObject>> loadingInProgressToHide;

    static GlobalLeaderboardView* Create(Engine::SceneObject* parent);

    void Initilialize();
    bool CanBeInitialized() const { return state_ == Common::InitializationState::None; }
    Common::InitializationState GetInitializationState() const { return state_; }
    Engine::Task<void> UpdateView();
    // Centres the list on the row view; a centring already pending answers its task. Completes
    // with false without a target.
    Engine::Task<bool> StartCenterScrollRectToTarget(LeaderboardUserView* target, bool waitTwoFrames);
    const std::vector<Engine::WeakRef<LeaderboardUserView>>& ListViews() const { return allUserViews_; }

    // A change of the board's size centres the player's row again, one frame later.
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task<void> Load();
    // Completes `pending` (when given) with whether the list was centred.
    Engine::Task<void> Center(Engine::WeakRef<LeaderboardUserView> target, bool waitTwoFrames,
                              std::shared_ptr<Engine::TaskCompletionSource<bool>> pending);
    LeaderboardUserView* ListView(size_t index);

    Common::InitializationState state_ = Common::InitializationState::None;
    std::vector<UserRankPtr> leaderboardsRanks_;
    std::vector<Engine::WeakRef<LeaderboardUserView>> allUserViews_;
    Engine::WeakRef<LeaderboardUserView> localUserView_;
    std::shared_ptr<Engine::TaskCompletionSource<bool>> pendingCentring_;
    Engine::Subscription dimensionsChanged_;
    Engine::CancellationTokenSource cancelTokenSource_ =
        Engine::CancellationTokenSource::CreateLinked({Common::ApplicationPlayToken::Token()});
};

} // namespace Quorvanel::Zolto
