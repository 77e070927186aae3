#pragma once

#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "framework/rewards/Reward.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "framework/widgets/ContinueButton.h"

#include <vector>

namespace Quorvanel::Zolto {

enum class LevelUpOpeningContext { EndGame = 0, Reward = 1 };

// Celebrates one level reached: grants the level's rewards, makes up for item rewards of earlier
// levels that were never unlocked, and answers what it gave when the player continues. Destroyed
// before that, it answers no rewards, so no caller waits forever.
class LevelUpPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"LevelUpPopup"};
    static void RegisterTemplate();

    std::vector<Engine::WeakRef<Engine::Text>> rankTexts;
    Engine::WeakRef<Common::ContinueButton> continueButton;
    Engine::WeakRef<Engine::SceneObject> rewardContextBackgroundGO;
    Engine::WeakRef<Engine::Text> rewardsText;

    // Adds the popup from its template and shows the level.
    static Engine::Task<std::vector<Common::Reward>> Show(int level, LevelUpOpeningContext context);
    Engine::Task<std::vector<Common::Reward>> OpenAndWaitClose(int level, LevelUpOpeningContext context);
    // Not available: the popup needs a level. Throws Engine::NotImplementedException.
    Engine::Task<bool> OpenAndWaitClose() override;

    int Level() const { return level_; }
    const std::vector<Common::Reward>& Rewards() const { return rewards_; }

    void Start() override;
    void OnDestroy() override;

private:
    void CatchUpUnlockables();
    void ShowRewards();
    Engine::Task<void> Continue();

    std::vector<Common::Reward> rewards_;
    int level_ = 0;
    Engine::TaskCompletionSource<std::vector<Common::Reward>> result_;
    Engine::Subscription continueSubscription_;
};

} // namespace Quorvanel::Zolto
