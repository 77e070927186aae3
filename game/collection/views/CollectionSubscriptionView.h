#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "game/collection/model/CollectionModels.h"
#include "game/store/IAPConfig.h"

#include <memory>
#include <optional>

namespace Quorvanel::Zolto {

class CollectionAvatar_DesignUpdate;
class CollectionDiceSkin_DesignUpdate;

// The VIP membership row of the collection: the members' avatar and dice skin, the member header and the
// no-ads mark of the player's plan, and a button to the membership offers.
class CollectionSubscriptionView : public Engine::Component {
public:
    Engine::WeakRef<Engine::Button> seeOffersButton;
    Engine::WeakRef<CollectionDiceSkin_DesignUpdate> diceSkinCollectionElement;
    Engine::WeakRef<CollectionAvatar_DesignUpdate> avatarCollectionElement;
    Engine::WeakRef<Engine::SceneObject> activeSubscriptionHeader;
    Engine::WeakRef<Engine::SceneObject> noAdsIcon;

    // Hides the row while the VIP membership is off.
    void SetConfig(const std::shared_ptr<CollectionSubscriptionModel>& config);
    void UpdateView();
    const std::optional<IAPConfig>& SubscriptionConfig() const { return subscriptionConfig_; }

    void Start() override;
    void OnDestroy() override;

private:
    void Bind();
    Engine::Task<void> SeeOffers();

    std::shared_ptr<CollectionSubscriptionModel> subscriptionViewConfig_;
    std::optional<IAPConfig> subscriptionConfig_;
    bool hasMemberPlan_ = false;
    bool bound_ = false;
    Engine::Subscription seeOffersClicked_;
    Engine::Subscription rewardsClaimed_;
};

} // namespace Quorvanel::Zolto
