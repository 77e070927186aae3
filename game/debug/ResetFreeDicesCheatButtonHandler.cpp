/*
 * Subscribes to the button on its own object and, at each click that passes the tester check, has
 * the store reset the day's extra rolls of the shop.
 */
#include "game/debug/ResetFreeDicesCheatButtonHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/qa/QA.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

void ResetFreeDicesCheatButtonHandler::Start() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        clickSubscription_ = button->OnClick().Subscribe([] {
            if (Common::QA::AllowsTesterTool("ResetFreeDicesCheatButtonHandler"))
                IAPManager::ResetDailyShopExtraRolls();
        });
}

} // namespace Quorvanel::Zolto
