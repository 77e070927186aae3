/*
 * Puts a round button at the left edge of a page and opens an offer popup on a click. AddTo builds
 * the button and fills in the fields, Start hides it or subscribes to its clicks, and OpenPopup
 * shows the popup. Start relies on the button reference that AddTo sets after adding the
 * component.
 */
#include "game/offers/FlashOfferButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Log.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/UIManager.h"
#include "game/offers/FlashOffersLoader.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

FlashOfferButton* FlashOfferButton::AddTo(Engine::SceneObject& page, float heightShare) {
    constexpr float SIZE = 96; // within the 108 of a 1080-wide page's margin
    Engine::Button* button =
        Engine::UIFactory::CreateButton(&page, OBJECT_NAME, "VIP", Engine::Color(1.0f, 0.8f, 0.2f, 1),
                                        Engine::Color(0.25f, 0.1f, 0.35f, 1), 36);
    auto* rect = button->Owner().GetComponent<Engine::RectTransform>();
    rect->SetAnchors({0, heightShare}, {0, heightShare});
    rect->SetSizeDelta({SIZE, SIZE});
    // The offset is 96 / 2 + 6 = 54; with a centred pivot the button spans 6 to 102 from the edge.
    rect->SetAnchoredPosition({SIZE / 2 + 6, 0});
    if (auto* image = button->Owner().GetComponent<Engine::Image>())
        image->cornerRadius = SIZE / 2;
    auto* offer = button->Owner().AddComponent<FlashOfferButton>();
    offer->button = Engine::WeakRef<Engine::Button>(button);
    offer->flashOfferPrefabName = FlashOffersLoader::FLASH_OFFER_SUBSCRIPTION_PREFAB;
    return offer;
}

void FlashOfferButton::Start() {
    if (!IAPManager::VIPSubscriptionEnabled()) {
        Owner().SetActive(false);
        return;
    }
    if (auto* target = button.Get())
        clicked_ = target->OnClick().Subscribe([this] { OpenPopup().Forget(); });
}

Engine::Task<void> FlashOfferButton::OpenPopup() {
    // Further clicks do nothing while a popup is open.
    if (opening_)
        co_return;
    opening_ = true;
    // The button may be destroyed while the popup is awaited; the weak reference reveals this
    // before opening_ is touched.
    Engine::WeakRef<FlashOfferButton> self(this);
    Common::BasePopup* popup = nullptr;
    try {
        popup = Common::UIManager::AddPopup<Common::BasePopup>(flashOfferPrefabName);
    } catch (...) {
        // After a failure popup stays null, so the flag is cleared below and a later click can try
        // again.
        Common::Log::Exception(std::current_exception());
    }
    if (popup != nullptr)
        co_await popup->OpenAndWaitClose();
    if (self)
        opening_ = false;
}

} // namespace Quorvanel::Zolto
