#pragma once

#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "framework/rewards/Reward.h"
#include "framework/tools/TemplateKey.h"
#include "game/rewards/PlayCollectRewardAnimation.h"
#include "game/rewards/PlayCollectWalletRewardAnimation.h"

#include <glm/glm.hpp>

namespace Quorvanel::Zolto {

// Sends one already granted coin or event-point reward straight to its counter on screen, without a
// popup: the "RewardFastAnim" template under the UI root, which brings its own counters for
// screens that show none, and destroys itself at the end.
class RewardFastAnim : public Engine::Component {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"RewardFastAnim"};

    Engine::WeakRef<PlayCollectWalletRewardAnimation> defaultCoinsWallet;
    Engine::WeakRef<PlayCollectRewardAnimation> defaultEventPointsWallet;

    // Starts the animation of a "COIN" or "EVENT_POINT" reward from the world position and returns
    // true; any other type is logged and answers false, so that the caller shows the popup instead.
    static bool TryPlay(const Common::Reward& reward, glm::vec3 sourcePosition);

    // Start the routine on this object and return at once.
    void StartCoinAnimation(glm::vec3 sourcePosition, const Common::Reward& reward);
    void StartEventPointsAnimation(glm::vec3 sourcePosition, const Common::Reward& reward);

    // Completes when the routine has ended and the object is being destroyed.
    Engine::Task<void> WaitEnd() const { return done_.Task(); }

    void OnDestroy() override;

private:
    PlayCollectRewardAnimation* CoinTarget() const;
    PlayCollectRewardAnimation* EventPointsTarget() const;
    void Start(PlayCollectRewardAnimation* target, PlayCollectRewardAnimation* defaultTarget,
               glm::vec3 sourcePosition, int amount);
    static Engine::Task<void> Fly(Engine::WeakRef<RewardFastAnim> self,
                                  Engine::WeakRef<PlayCollectRewardAnimation> target, bool isDefault,
                                  glm::vec3 sourcePosition, int amount);

    Engine::TaskCompletionSource<void> done_;
};

} // namespace Quorvanel::Zolto
