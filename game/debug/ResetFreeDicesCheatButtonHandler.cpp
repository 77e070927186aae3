#include "game/debug/ResetFreeDicesCheatButtonHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/debug/CheatGate.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

void ResetFreeDicesCheatButtonHandler::Start() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        clickSubscription_ = button->OnClick().Subscribe([] {
            if (CheatGate::Allows("ResetFreeDicesCheatButtonHandler"))
                IAPManager::ResetDailyShopExtraRolls();
        });
}

} // namespace Quorvanel::Zolto
