/*
 * Gives the classic dice skin cell its clip names and its unlock strip by passing both on to
 * CollectionElement; without a config the strip is left as it was.
 */
#include "game/collection/views/CollectionDiceSkin.h"

#include "engine/scene/SceneObject.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/collection/views/CollectionElement.h"

namespace Quorvanel::Zolto {

const char* CollectionDiceSkin::ClipOf(CollectionElementState state, bool) const {
    return CollectionElement::ClipOf(state);
}

void CollectionDiceSkin::ShowUnlockInformation(bool unlocked) {
    if (Config())
        CollectionElement::ShowUnlockText(unlockText.Get(), unlockCoinContainer.Get(), *Config(), unlocked);
}

// This call gets no flag, so it asks UnlockablesManager by the item's name.
void CollectionDiceSkin::ShowUnlockMethod() {
    if (Config())
        CollectionElement::ShowUnlockText(unlockText.Get(), unlockCoinContainer.Get(), *Config(),
                                          Common::UnlockablesManager::IsUnlocked(Config()->name));
}

} // namespace Quorvanel::Zolto
