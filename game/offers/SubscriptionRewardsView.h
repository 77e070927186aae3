#pragma once

#include "engine/mesh/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopRewardUI.h"
#include "game/store/IAPConfig.h"

#include <vector>

namespace Quorvanel::Zolto {

// What a VIP plan grants: its coin and extra-roll rewards in the reward slots (in reward order; when the
// slots are full the walk ends), its avatar and dice skin, and the no-ads icon.
class SubscriptionRewardsView : public Engine::Component {
public:
    std::vector<Engine::WeakRef<ShopRewardUI>> rewardUIs;
    Engine::WeakRef<Engine::MeshRenderer> diceSkinMeshRenderer;
    Engine::WeakRef<Engine::SceneObject> dieContainer;
    Engine::WeakRef<Engine::Image> avatarImage;
    Engine::WeakRef<Engine::SceneObject> avatarContainer;
    Engine::WeakRef<Engine::SceneObject> noAdsIcon;

    // Slots that receive nothing keep what they showed.
    void UpdateView(const IAPConfig& selectedOfferConfig);

private:
    void ShowDiceSkin(const std::string& name);
};

} // namespace Quorvanel::Zolto
