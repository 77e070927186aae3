#include "game/offers/FlashOfferButton.h"

#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/UIManager.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

void FlashOfferButton::Start() {
    if (!IAPManager::VIPSubscriptionEnabled()) {
        Owner().SetActive(false);
        return;
    }
    if (auto* target = button.Get())
        clicked_ = target->OnClick().Subscribe([this] { OpenPopup().Forget(); });
}

Engine::Task<void> FlashOfferButton::OpenPopup() {
    if (opening_)
        co_return;
    opening_ = true;
    Engine::WeakRef<FlashOfferButton> self(this);
    Common::BasePopup* popup = nullptr;
    try {
        popup = Common::UIManager::AddPopup<Common::BasePopup>(flashOfferPrefabName);
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    if (popup != nullptr)
        co_await popup->OpenAndWaitClose();
    if (self)
        opening_ = false;
}

} // namespace Quorvanel::Zolto
