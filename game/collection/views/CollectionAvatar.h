#pragma once

#include "game/collection/views/ClassicCollectionCell.h"
#include "game/collection/views/CollectionAvatar_DesignUpdate.h"

namespace Quorvanel::Zolto {

// The classic cell of an avatar.
class CollectionAvatar : public ClassicCollectionCell<CollectionAvatar_DesignUpdate> {};

} // namespace Quorvanel::Zolto
