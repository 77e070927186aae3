#pragma once

#include "engine/ui/Text.h"
#include "game/collection/model/CollectionModels.h"

#include <string>

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

// What the classic cells share: one unlock text in place of the redesigned cells' price, level and method
// icon, and their own names of the looks. They equip, buy and preview as the redesigned cells do.
class CollectionElement {
public:
    static constexpr const char* COIN_PRICE_FORMAT = "<sprite name=\"Icon_Coin\"/>{0}";
    static constexpr const char* LEVEL_TERM = "Level_N";
    static constexpr const char* LEVEL_FALLBACK = "Level {0}";

    // The coin icon and the whole price for a coin item; else the translation of the unlock method's term
    // ("Mission", "Tournament", "Shop", "ThemeReward"), or of "Level_N" with the item's level.
    static std::string UnlockText(const CollectionItemModel& item);
    // idleClip, lockedClip, purchaseableClip, selectedClip, selectClip, unselectClip, unlockClip.
    static const char* ClipOf(CollectionElementState state);
    // Writes the unlock text of the item; its strip shows only while the item is locked.
    static void ShowUnlockText(Engine::Text* unlockText, Engine::SceneObject* strip,
                               const CollectionItemModel& item, bool unlocked);
};

} // namespace Quorvanel::Zolto
