#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/missions/MissionConfig.h"
#include "framework/missions/MissionProgressState.h"
#include "framework/missions/MissionStatus.h"
#include "framework/rewards/GrantRecord.h"
#include "framework/rewards/Reward.h"
#include "framework/timing/DateTime.h"

#include <memory>
#include <optional>

namespace Quorvanel::Common {

// One live mission: its row of the table joined with its saved progress. The game derives the class
// that counts progress in matches. Main thread only.
class MissionController {
public:
    // The missions whose reward was claimed, by row id and creation.
    static constexpr GrantKind MISSION_CLAIM_GRANTS{"grantedMissionClaims", 300};

    // A state whose id matches the config is adopted as it is; otherwise a fresh state is made from the
    // dates (the default date meaning none) and the multipliers, corrected with a warning where needed.
    MissionController(MissionConfig config, std::shared_ptr<MissionProgressState> state,
                      DateTime startDateTime, DateTime endDateTime, float valueToReachMultiplier,
                      float rewardAmountMultiplier);
    virtual ~MissionController();
    MissionController(const MissionController&) = delete;
    MissionController& operator=(const MissionController&) = delete;

    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual Reward GetDefaultReward() = 0;

    const MissionConfig& Config() const { return config_; }
    const MissionProgressState& State() const { return *state_; }
    const std::shared_ptr<MissionProgressState>& SharedState() const { return state_; }
    Engine::EventSource<MissionController*>& Updated() { return updated_; }

    int GetValueToReach() const;
    DateTime EndDateTime() const;
    TimeSpan RemainingTime() const;
    TimeSpan UpcomingTime() const;
    bool IsWithinPeriod() const;
    MissionStatus Status() const;
    bool IsOnGoing() const;
    bool IsVisibleInUI() const { return Common::IsVisibleInUI(Status()); }
    float GetCompletionRatio() const;
    int GetValue() const { return state_->Value(); }
    int GetPreviousSeenValue() const { return state_->PreviousSeenValue; }
    bool HasSeenProgress() const { return state_->HasSeenProgress; }
    MissionStatus LastTrackedStatus() const { return state_->LastTrackedStatus; }
    AnalyticsParameters GetTrackingParameters() const;

    void IncreaseByOne();
    void IncreaseBy(int value);
    void SetTo(int value);
    void ForceComplete() { SetTo(GetValueToReach()); }

    void MarkStartSeen();
    void MarkProgressSeen();
    void UpdatePreviousSeenValue() { state_->PreviousSeenValue = state_->Value(); }
    void MarkStatusAsTracked();

    const Reward& GetReward();
    // Grants the reward of a completed mission, marks it claimed (raising Updated, which saves) and
    // only then shows it: a reward is never granted twice, and a failing display keeps the claim.
    Engine::Task<void> ClaimReward(Engine::SceneObject* fastRewardSourceGo, bool showPopup);
    Engine::Task<void> UnlockWithAd();
    void Expire();

protected:
    void RaiseUpdated() { updated_.Invoke(this); }

private:
    static DateTime Now();
    Reward ParseOrDefault(const std::string& rewardID, const std::string& fallbackMessage);
    void ScheduleExpiryCheck();
    void CancelExpiryCheck();
    void CheckExpiry();
    void ChangeValue(int value);

    MissionConfig config_;
    std::shared_ptr<MissionProgressState> state_;
    Engine::Event<MissionController*> updated_;
    std::optional<Engine::CancellationTokenSource> expiryCheck_;
    // Cancelled when the controller goes, so that routines still waiting never reach it.
    Engine::CancellationTokenSource lifetime_;
    std::optional<Reward> reward_;
};

} // namespace Quorvanel::Common
