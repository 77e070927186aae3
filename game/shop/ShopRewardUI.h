#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/rewards/Reward.h"

#include <glm/glm.hpp>

#include <string>

namespace Quorvanel::Zolto {

// One reward slot of a pack: the pack's picture, the reward's amount and its icon.
class ShopRewardUI : public Engine::Component {
public:
    Engine::WeakRef<Engine::Image> image;
    Engine::WeakRef<Engine::Text> contentAmount;
    Engine::WeakRef<Engine::Image> contentImage;

    // A slot named `name` under parent: the picture above, the icon and amount below it.
    static ShopRewardUI* Create(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                glm::vec2 size, float amountFontSize = 48.0f);

    void SetPackImage(const Engine::SpritePtr& sprite);
    // The amount as decimal text and the icon of the reward's type from the shop's Atlas.
    void SetReward(const Common::Reward& reward);
};

} // namespace Quorvanel::Zolto
