#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "game/store/ShopPopups.h"

namespace Quorvanel::Zolto {

// On its button: opens the shop popup on targetCategory.
class OpenShopPopupButton : public Engine::Component {
public:
    static constexpr const char* INTERACTION_NAME = "open_shop_popup_button";

    ShopCategory targetCategory = ShopCategory::Offers;

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Subscription clicked_;
};

} // namespace Quorvanel::Zolto
