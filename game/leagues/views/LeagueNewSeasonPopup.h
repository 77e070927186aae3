#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/rewards/GrantRecord.h"
#include "framework/rewards/Reward.h"
#include "framework/tools/InitializationState.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "framework/widgets/ContinueButton.h"
#include "game/leagues/ClosedLeagueInformation.h"
#include "game/leagues/MyLeagueInformation.h"

#include <memory>
#include <optional>
#include <vector>

namespace Quorvanel::Zolto {

class LeagueInformationContainer;
class LeagueLeaderboardUserView;
class LeagueTimer;

// Tells the player that a season ended in their league and a new one began: the first tap pays
// the ended season's rewards (by final rank in the top league, by crowns below it), the second
// closes. The season pays once per ended group: only while the saved league information still holds
// that group, and only when no grant of that group is recorded. The information of the new season is
// saved with the rewards, before they are shown, so leaving at any moment never pays twice.
class LeagueNewSeasonPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"LeagueNewSeasonPopup"};
    // The seasons paid, by the group they ended.
    static constexpr Common::GrantKind SEASON_GRANTS{"grantedLeagueSeasons", 50};
    static void RegisterTemplate();

    // How the popup ended, for the board that opened it.
    enum class Outcome {
        Pending,
        // Shown to the end; the new information is saved.
        Completed,
        // The informations given cannot make a new season (a retry would not help): closed at once.
        Invalid,
        // The server could not be asked: closed at once, nothing saved.
        RequestFailed
    };
    enum class Phase { SeasonEnded, NewSeason };

    Engine::WeakRef<LeagueInformationContainer> leagueInfoContainer;
    Engine::WeakRef<Engine::Text> rewardsDescription;
    Engine::WeakRef<Engine::SceneObject> rewardsContainer;
    Engine::WeakRef<Engine::CanvasGroup> rewardsGroup;
    Engine::WeakRef<Engine::Text> title;
    Engine::WeakRef<LeagueLeaderboardUserView> leagueLeaderboardUserView;
    Engine::WeakRef<Engine::Text> rankDescription;
    Engine::WeakRef<LeagueTimer> leagueTimer;
    Engine::WeakRef<Engine::Text> goalTitle;
    Engine::WeakRef<Engine::Text> goalDescription;
    Engine::WeakRef<Common::ContinueButton> continueButton;
    Engine::WeakRef<Engine::SceneObject> seasonEndedGroup;
    Engine::WeakRef<Engine::SceneObject> newSeasonGroup;
    // Receives the outcome as soon as it is known (the popup may be gone when its wait ends).
    std::shared_ptr<Outcome> outcomeSink;

    Engine::Task<bool> OpenAndWaitClose(MyLeagueInformation previousLeagueInformation,
                                        MyLeagueInformation currentLeagueInformation);
    // Always raises: the popup needs both informations.
    Engine::Task<bool> OpenAndWaitClose() override;

    Outcome GetOutcome() const { return outcome_; }
    Phase GetPhase() const { return phase_; }
    bool IsLegend() const { return isLegend_; }
    const std::vector<Common::Reward>& Rewards() const { return rewards_; }
    Common::InitializationState GetInitializationState() const { return initializationState_; }

    void LateUpdate() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task<void> Initialize(MyLeagueInformation previous, MyLeagueInformation current);
    Engine::Task<void> InitializeCore();
    void FillLegend(const std::optional<ClosedLeagueInformation>& closed);
    void FillProgression();
    void FillViews();
    void Fail(Outcome outcome, const std::exception_ptr& failure);
    void SetOutcome(Outcome outcome);
    Engine::Task<void> OnContinue();

    std::optional<MyLeagueInformation> previous_;
    std::optional<MyLeagueInformation> current_;
    std::vector<Common::Reward> rewards_;
    std::vector<std::string> rewardIDs_;
    Common::InitializationState initializationState_ = Common::InitializationState::None;
    Outcome outcome_ = Outcome::Pending;
    Phase phase_ = Phase::SeasonEnded;
    bool isLegend_ = false;
    bool continuing_ = false;
    int crownsAmount_ = 0;
    int previousCrownsAmount_ = 0;
    int finalRank_ = -1;
    Engine::Subscription continueSubscription_;
};

} // namespace Quorvanel::Zolto
