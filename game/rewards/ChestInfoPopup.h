#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/rewards/Reward.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Quorvanel::Zolto {

// The small box that lists a chest's rewards, each but the last followed by a plus sign; a tap
// anywhere closes it.
class ChestInfoPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"ChestInfoPopup"};
    static void RegisterTemplate();

    Engine::WeakRef<Engine::RectTransform> boxTransform;
    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Engine::SceneObject> rewardsContainer;

    // Moves the box to the world position and lists the rewards; answers the popup for chaining.
    ChestInfoPopup* Initialize(glm::vec2 worldPosition, const std::vector<Common::Reward>& rewards);

    void Start() override;
    void OnDestroy() override;

private:
    static void AddRewardView(Engine::SceneObject* parent, const Common::Reward& reward);
    static void AddPlusSign(Engine::SceneObject* parent);
    Engine::Subscription closeSubscription_;
};

} // namespace Quorvanel::Zolto
