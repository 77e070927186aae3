#include "game/offers/SubscriptionIndicator.h"

#include "engine/scene/SceneObject.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

void SubscriptionIndicator::Start() {
    if (!IAPManager::VIPSubscriptionEnabled()) {
        Owner().SetActive(false);
        return;
    }
    if (auto* image = vipImage.Get())
        image->Owner().SetActive(true);
}

} // namespace Quorvanel::Zolto
