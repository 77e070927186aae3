#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/tools/InitializationState.h"
#include "framework/tools/TemplateKey.h"
#include "game/tournament/TournamentRound.h"
#include "game/tournament/screens/BaseTournamentView.h"
#include "game/tournament/screens/RoundState.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace Quorvanel::Common {
class ScrollRectTools;
}

namespace Quorvanel::Zolto {

class BaseTournamentRoadMatchupRewardStep;
class TournamentPendingView;
class TournamentRoadMatchupView;
class TournamentRoadQualificationView;

// The road form of the tournament page: the qualification (or the wait before the tournament) in a block
// of its own, then the three knock-out strips with their reward steps. Each redraw shows the round the
// player has to deal with; an animated one plays what changed since he last looked, and the end of a
// round (its reward collected, or the lost-round popup and the next tournament).
class TournamentRoadView : public BaseTournamentView {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"TournamentRoadView"};
    static inline const Common::TemplateKey FAIL_POPUP_PATH{"TournamentFailPopup"};
    static inline const Common::TemplateKey COMING_SOON_POPUP_PATH{"TournamentComingSoonPopup"};
    static constexpr const char* WAIT_FEEDBACK_TRIGGER = "WaitTimeFeedback";
    static constexpr float ROAD_SPACING = 90.0f;
    // The animated centring on the current matchup.
    static constexpr float SCROLL_SECONDS = 1.0f;
    static constexpr const char* CANCELLED_MESSAGE = "Progress animation has been cancelled";

    using StripFactory = std::function<TournamentRoadMatchupView*(Engine::SceneObject* container)>;
    using StepFactory = std::function<BaseTournamentRoadMatchupRewardStep*(Engine::SceneObject* container)>;

    Engine::WeakRef<TournamentPendingView> pendingView;
    Engine::WeakRef<TournamentRoadQualificationView> qualificiationView;
    // Build a strip and a reward step under the container; the template sets them.
    StripFactory matchupViewTemplate;
    StepFactory roundRewardSeparatorTemplate;
    Engine::WeakRef<Engine::SceneObject> matchupViewContainer;
    Engine::WeakRef<Engine::Text> remainingUsersText;
    Engine::WeakRef<Engine::RectTransform> completedBackground;
    Engine::WeakRef<Engine::SceneObject> roadContainer;
    Engine::WeakRef<Engine::SceneObject> pendingQualificationContainer;
    Engine::WeakRef<BaseTournamentRoadMatchupRewardStep> finalRewardStep;
    Engine::WeakRef<Engine::Button> collectButton;
    Engine::WeakRef<Engine::ScrollRect> scrollRect;
    Engine::WeakRef<Engine::SceneObject> roadTitleAndRemainingUsersContainer;
    Engine::WeakRef<Engine::SceneObject> pendingQualificationTitleContainer;

    const IReadOnlyTournamentRound* CurrentDisplayedRound() const override;
    Common::InitializationState GetInitializationState() const { return initializationState_; }
    bool AreTitlesVisible() const;
    void SetTitlesVisible(bool visible);
    // The strip and the reward step of a knock-out round; nulls before Initialize.
    std::pair<TournamentRoadMatchupView*, BaseTournamentRoadMatchupRewardStep*> ViewsOf(
        TournamentRoundType type) const;

    void Initialize() override;
    void OnStartButtonFailFeedback() override;
    void RemoveListeners() override;
    void TournamentManager_StateUpdated() override {}
    bool UpdateView(bool animateProgress) override;
    void OnPageUnselect() override;
    void OnPageSelectTransitionEndAsync() override;
    void ScrollToCurrentMatchup();
    float GetCompletedBackgroundHeightForRoundType(TournamentRoundType type) const;
    void SetCurrentDisplayedRound(const IReadOnlyTournamentRound* round);

    void OnDestroy() override;

private:
    // The rounds drawn by one update; an animation keeps its own alive while newer draws replace it.
    struct Snapshot {
        std::optional<TournamentRound> displayed;
        std::map<TournamentRoundType, TournamentRound> rounds;
    };

    Engine::Task<void> UpdateViewAsync(bool animateProgress);
    Engine::Task<void> DisplayAndUpdateQualification(std::shared_ptr<Snapshot> snapshot, bool animate,
                                                     Engine::CancellationToken token);
    Engine::Task<void> DisplayAndUpdateRoad(std::shared_ptr<Snapshot> snapshot, bool animate,
                                            Engine::CancellationToken token);
    Engine::Task<void> PlayEndAnimAndCycleUpdateIfRoundEnded(std::shared_ptr<Snapshot> snapshot,
                                                             Engine::CancellationToken token);
    Engine::Task<void> CollectButton_OnClick();
    // Stacks the strips and steps from the container's top: the final first, the quarter-final last.
    void LayOutRoad();
    void CancelAnimation();
    void SetBandHeight(float height);
    void BlockInput();
    void ReleaseInput();
    Engine::EventSystem* Dispatcher();
    // The scroll tool of the road's scroll view (added on first use); none without a scroll view.
    Common::ScrollRectTools* ScrollTools();
    // The rectangle the road centres on for a round: the parent of its strip.
    Engine::RectTransform* CentringTargetOf(TournamentRoundType type) const;

    Common::InitializationState initializationState_ = Common::InitializationState::None;
    std::map<TournamentRoundType, std::pair<Engine::WeakRef<TournamentRoadMatchupView>,
                                            Engine::WeakRef<BaseTournamentRoadMatchupRewardStep>>>
        roundTypeToMatchupViews_;
    std::shared_ptr<Snapshot> snapshot_;
    const IReadOnlyTournamentRound* currentDisplayedRound_ = nullptr;
    std::optional<Engine::CancellationTokenSource> cancellationTokenSource_;
    bool skipScrollOnNextAnimatedUpdate_ = false;
    int inputBlocks_ = 0;
    Engine::WeakRef<Engine::EventSystem> eventSystem_;
    Engine::Subscription collectSubscription_;
};

} // namespace Quorvanel::Zolto
