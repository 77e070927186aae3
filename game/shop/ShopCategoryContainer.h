#pragma once

#include "engine/scene/Component.h"
#include "game/store/ShopPopups.h"

namespace Quorvanel::Zolto {

enum class ShopElementStates { Open = 0, Close = 1 };

// Marks the part of the shop's scroll that holds one category; the shop scrolls to it.
class ShopCategoryContainer : public Engine::Component {
public:
    ShopCategory Category() const { return shopCategory_; }
    void SetCategory(ShopCategory category) { shopCategory_ = category; }
    // Sets the trigger named after the state ("Open", "Close") on the container's animator and on every
    // animator below it.
    void PlayAnimatorsState(ShopElementStates state);

private:
    ShopCategory shopCategory_ = ShopCategory::Offers;
};

} // namespace Quorvanel::Zolto
