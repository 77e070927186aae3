/*
 * Subscribes to changes of the cheat mode, then applies the present mode once, since the event
 * reports later changes only. The weak reference lets the handler skip a component that is gone.
 */
#include "framework/crypto/ActiveIfCheat.h"

#include "engine/scene/WeakRef.h"
#include "framework/crypto/CheatButton.h"

namespace Quorvanel::Common {

void ActiveIfCheat::Awake() {
    Engine::WeakRef<ActiveIfCheat> self(this);
    subscription_ = CheatButton::CheatIsActiveUpdated().Subscribe([self] {
        if (auto* alive = self.Get()) {
            alive->Refresh();
        }
    });
    Refresh();
}

void ActiveIfCheat::Refresh() { Owner().SetActive(CheatButton::CheatIsActive()); }

} // namespace Quorvanel::Common
