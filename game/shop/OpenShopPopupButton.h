#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "game/store/ShopPopups.h"

namespace Quorvanel::Zolto {

// On its button: opens the shop popup on targetCategory, one popup at a time.
class OpenShopPopupButton : public Engine::Component {
public:
    static constexpr const char* INTERACTION_NAME = "open_shop_popup_button";

    ShopCategory targetCategory = ShopCategory::Offers;

    void Start() override;
    void OnDestroy() override;

private:
    [[nodiscard]] Engine::Task<void> OpenShop();

    bool opening_ = false;
    Engine::Subscription clicked_;
};

} // namespace Quorvanel::Zolto
