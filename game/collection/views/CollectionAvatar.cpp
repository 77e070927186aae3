/*
 * Gives the avatar cell its classic look by passing the clip choice and the unlock text to
 * CollectionElement.
 */
#include "game/collection/views/CollectionAvatar.h"

#include "engine/scene/SceneObject.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/collection/views/CollectionElement.h"

namespace Quorvanel::Zolto {

const char* CollectionAvatar::ClipOf(CollectionElementState state, bool) const {
    return CollectionElement::ClipOf(state);
}

// A cell without a config is left untouched, since the text is derived from the item.
void CollectionAvatar::ShowUnlockInformation(bool unlocked) {
    if (Config())
        CollectionElement::ShowUnlockText(unlockText.Get(), unlockCoinContainer.Get(), *Config(), unlocked);
}

// Looks up the unlocked state itself by the item's name, where ShowUnlockInformation takes it from
// its caller.
void CollectionAvatar::ShowUnlockMethod() {
    if (Config())
        CollectionElement::ShowUnlockText(unlockText.Get(), unlockCoinContainer.Get(), *Config(),
                                          Common::UnlockablesManager::IsUnlocked(Config()->name));
}

} // namespace Quorvanel::Zolto
