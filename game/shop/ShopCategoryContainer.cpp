/*
 * Turns the open or close state into an animator trigger for one category's part of the shop; a
 * state other than Open gives "Close".
 */
#include "game/shop/ShopCategoryContainer.h"

#include "engine/anim/Animator.h"

namespace Quorvanel::Zolto {

void ShopCategoryContainer::PlayAnimatorsState(ShopElementStates state) {
    const char* trigger = state == ShopElementStates::Open ? "Open" : "Close";
    for (auto* animator : Owner().GetComponentsInChildren<Engine::Animator>(true))
        animator->SetTrigger(trigger);
}

} // namespace Quorvanel::Zolto
