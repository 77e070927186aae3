#pragma once

#include "game/collection/views/ClassicCollectionCell.h"
#include "game/collection/views/CollectionDiceSkin_DesignUpdate.h"

namespace Quorvanel::Zolto {

// The classic cell of a dice skin.
class CollectionDiceSkin : public ClassicCollectionCell<CollectionDiceSkin_DesignUpdate> {};

} // namespace Quorvanel::Zolto
