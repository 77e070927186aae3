#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "game/store/ShopPopups.h"

namespace Quorvanel::Zolto {

// On its button: moves the home screen to its Shop page at targetCategory (only on the home screen).
class ShopShortcutButton : public Engine::Component {
public:
    static constexpr const char* INTERACTION_NAME = "shop_shortcut_button";

    ShopCategory targetCategory = ShopCategory::Offers;

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Subscription clicked_;
};

} // namespace Quorvanel::Zolto
