#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "game/collection/views/CollectionDiceSkin_DesignUpdate.h"

namespace Quorvanel::Zolto {

// The classic cell of a dice skin: the redesigned cell's flows with the classic look (CollectionElement).
// Its unlock text sits in the strip `unlockCoinContainer`.
class CollectionDiceSkin : public CollectionDiceSkin_DesignUpdate {
public:
    Engine::WeakRef<Engine::Text> unlockText;

protected:
    const char* ClipOf(CollectionElementState state, bool themeReward) const override;
    void ShowUnlockInformation(bool unlocked) override;
    void ShowUnlockMethod() override;
};

} // namespace Quorvanel::Zolto
