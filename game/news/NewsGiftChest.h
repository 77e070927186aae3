#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/rewards/Reward.h"

#include <vector>

namespace Quorvanel::Zolto {

// The gift chest of a news popup: a tap shows or hides the list of what it holds, and an opened
// chest shows without its lid. Only the news popup uses it.
class NewsGiftChest : public Engine::Component {
public:
    Engine::WeakRef<Engine::Button> button;
    Engine::WeakRef<Engine::SceneObject> lid;
    Engine::WeakRef<Engine::SceneObject> contentsTooltip;
    Engine::WeakRef<Engine::Text> contentsText;

    void SetRewards(std::vector<Common::Reward> rewards);
    // The opened look: the lid is gone.
    void RemoveTop();

    bool IsOpened() const;
    bool IsShowingContents() const;
    const std::vector<Common::Reward>& Rewards() const { return rewards_; }

    // One line per reward, "200 coins" or the reward's id.
    static std::string Describe(const std::vector<Common::Reward>& rewards);

protected:
    void Awake() override;

private:
    void ToggleContents();

    std::vector<Common::Reward> rewards_;
    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
