/*
 * Answers no red dots and sets the caller's count to zero.
 */
#include "game/collection/CollectionBadges.h"

namespace Quorvanel::Zolto {

bool CollectionBadges::MustBeDisplayed(int& elementWithRedDotAmount) {
    elementWithRedDotAmount = 0;
    return false;
}

} // namespace Quorvanel::Zolto
