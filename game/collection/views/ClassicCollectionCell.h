#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/collection/views/CollectionElement.h"

namespace Quorvanel::Zolto {

// A classic cell over its redesigned kind (`Redesigned`, an avatar or a dice-skin cell): the redesigned
// cell's flows with the classic look (CollectionElement). Its unlock text sits in the strip
// `unlockCoinContainer`.
template <class Redesigned>
class ClassicCollectionCell : public Redesigned {
public:
    Engine::WeakRef<Engine::Text> unlockText;

protected:
    const char* ClipOf(CollectionElementState state, bool /*themeReward*/) const override {
        return CollectionElement::ClipOf(state);
    }
    void ShowUnlockInformation(bool unlocked) override {
        if (this->Config())
            CollectionElement::ShowUnlockText(unlockText.Get(), this->unlockCoinContainer.Get(),
                                              *this->Config(), unlocked);
    }
    void ShowUnlockMethod() override {
        if (this->Config())
            ShowUnlockInformation(Common::UnlockablesManager::IsUnlocked(this->Config()->name));
    }
};

} // namespace Quorvanel::Zolto
