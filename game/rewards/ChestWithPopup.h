#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/rewards/Reward.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// A reward chest drawn from a body and a lid; a tap opens a small box beside it that lists the
// rewards (ChestInfoPopup). The owner sets the rewards; an opened chest has no lid.
class ChestWithPopup : public Engine::Component {
public:
    Engine::WeakRef<Engine::Button> chestButton;
    Engine::WeakRef<Engine::Image> chestTopImage;
    Engine::WeakRef<Engine::Image> chestBottomImage;
    Engine::WeakRef<Engine::SceneObject> infoIndicator;
    bool showIndicator = true;
    bool showPopup = true;
    Engine::WeakRef<Engine::RectTransform> infoPopupPosition;
    std::vector<Common::Reward> rewards;

    // A chest under `parent` centred at `centre`: "Bottom", "Top", "Info" and the button over them.
    static ChestWithPopup* Create(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                  glm::vec2 size);

    void SetRewards(std::vector<Common::Reward> newRewards) { rewards = std::move(newRewards); }
    // Both sprites or nothing: a missing one leaves both images as they were.
    void SetSprites(Engine::SpritePtr bottom, Engine::SpritePtr top);
    void ShowTop();
    void RemoveTop();
    bool IsTopShown() const;
    void OnChestButtonClicked();

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
