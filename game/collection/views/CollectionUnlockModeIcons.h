#pragma once

#include "engine/ui/Color.h"
#include "game/collection/model/CollectionModels.h"

#include <string>

namespace Quorvanel::Zolto {

// The badge of a locked item's unlock method in the collection: a colour and a short glyph.
class CollectionUnlockModeIcons {
public:
    struct Icon {
        Engine::Color color;
        std::string glyph;
    };

    static Icon Of(UnlockMethod method);
};

} // namespace Quorvanel::Zolto
