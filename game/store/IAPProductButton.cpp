/*
 * Turns clicks on a Button of the same object into purchases: Awake subscribes, OnClick refuses an
 * empty product id with an error log or hands the id to the shared IAPManager, and OnDestroy drops
 * the subscription, whose handler captures this.
 */
#include "game/store/IAPProductButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/tools/Log.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

void IAPProductButton::Awake() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        clicked_ = button->OnClick().Subscribe([this] { OnClick(); });
}

void IAPProductButton::OnDestroy() { clicked_.Reset(); }

void IAPProductButton::OnClick() {
    if (productID.empty()) {
        Common::Log::Error("[IAPProductButton] no product ID set");
        return;
    }
    Common::Log::Info("[IAPProductButton] product ID : " + productID + ". Start purchase...");
    IAPManager::Instance().BuyProduct(productID);
}

} // namespace Quorvanel::Zolto
