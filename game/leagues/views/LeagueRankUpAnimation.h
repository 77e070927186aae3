#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "game/leagues/LeagueRemoteSetting.h"
#include "game/matchengine/BaseAnimation.h"

#include <functional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

class LeagueInformationContainer;

// The full-screen moment of a move up to another league: the old badge turns into the new one,
// the player opens the old league's chest to receive the rank-up rewards, and the new league's
// card shows. Its wait ends after the end step; the owner destroys it.
class LeagueRankUpAnimation : public BaseAnimation {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"LeagueRankUpAnimation"};
    static constexpr const char* DEFAULT_REWARDS_WARNING =
        "No rewards found for rank up, using default rewards: 100_COIN, 2_EXTRA_ROLL. Action: Add rewards in "
        "league rewards settings.";
    static void RegisterTemplate();

    Engine::WeakRef<LeagueInformationContainer> leagueInformationContainer;
    Engine::WeakRef<Engine::Image> previousLeagueIcon;
    Engine::WeakRef<Engine::Image> nextLeagueIcon;
    Engine::WeakRef<Engine::Image> rewardChest;
    Engine::WeakRef<Engine::Image> rewardChestTop;
    Engine::WeakRef<Engine::Button> chestButton;
    Engine::WeakRef<Engine::Text> caption;
    float startDuration = 1.2f;
    float chestOpenDuration = 0.6f;
    float endDuration = 0.8f;
    // Runs between the grant of the rewards and their display: the owner stores what must not be
    // paid twice.
    std::function<void()> onRewardsGranted;

    void Initialize(const LeagueRemoteSetting& previousLeague, const LeagueRemoteSetting& nextLeague);
    void UpdateView();
    void ShowNextLeague();
    void ShowRewardPopup();
    bool RewardSeen() const { return rewardSeen_; }

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task<void> PlayStart();
    Engine::Task<void> OpenChest();

    LeagueRemoteSetting previousLeague_;
    LeagueRemoteSetting nextLeague_;
    bool rewardSeen_ = false;
    bool waitingForChest_ = false;
    Engine::Subscription chestSubscription_;
};

} // namespace Quorvanel::Zolto
