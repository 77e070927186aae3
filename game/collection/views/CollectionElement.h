#pragma once

#include "game/collection/views/CollectionAvatar_DesignUpdate.h"
#include "game/collection/views/CollectionDiceSkin_DesignUpdate.h"
#include "game/collection/views/CollectionItemView_DesignUpdate.h"

namespace Quorvanel::Zolto {

// The classic cards show the same item cells as the redesigned ones: one equip, unlock and purchase
// flow for both designs.
using CollectionElement = CollectionItemView_DesignUpdate;
using CollectionAvatar = CollectionAvatar_DesignUpdate;
using CollectionDiceSkin = CollectionDiceSkin_DesignUpdate;

} // namespace Quorvanel::Zolto
