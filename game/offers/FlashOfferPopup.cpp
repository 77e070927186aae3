/*
 * Drives the shared look of a flash offer from the store's initialisation state. Start applies the
 * current state and then listens for changes; Update only measures how long the loading look has
 * lasted. The ready state shows the container and calls the virtual Initialize, where a derived
 * popup fills in its own content. Derived classes that override Start or OnDestroy must call these
 * versions.
 */
#include "game/offers/FlashOfferPopup.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "framework/configs/RemoteConfigManager.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

namespace {
bool FlashOffersEnabled() { return Common::RemoteConfigManager::GetBool("shopFlashOffersEnabled"); }

void Show(const Engine::WeakRef<Engine::SceneObject>& object, bool shown) {
    if (auto* target = object.Get())
        target->SetActive(shown);
}
} // namespace

Engine::Task<bool> FlashOfferPopup::OpenAndWaitClose() {
    if (!FlashOffersEnabled())
        return CloseAtOnce();
    return BasePopup::OpenAndWaitClose();
}

// Completes the wait first, so that code already waiting on the popup goes on, then destroys the
// owner. Nothing after Destroy touches a member.
Engine::Task<bool> FlashOfferPopup::CloseAtOnce() {
    TrySetWaitCompleted();
    Engine::SceneObject::Destroy(&Owner());
    return Engine::Task<bool>::FromResult(true);
}

void FlashOfferPopup::Start() {
    if (!FlashOffersEnabled())
        return;
    // The store may be ready before the popup starts, so the current state is applied without
    // waiting for an event. Initialize can therefore run inside Start.
    UpdateView();
    if (auto* button = closeButton.Get())
        closeClicked_ = button->OnClick().Subscribe([this] { CloseButton_OnClick(); });
    auto& store = IAPManager::Instance();
    stateUpdated_ = store.InitializationStateUpdated().Subscribe([this] { UpdateView(); });
    // The claimed product is ignored: rewards of any purchase close the popup.
    rewardsClaimed_ =
        store.PurchaseRewardsClaimed().Subscribe([this](const Platform::StoreProduct&) { Close(); });
}

void FlashOfferPopup::UpdateView() {
    switch (IAPManager::Instance().InitializationState()) {
        case Common::InitializationState::Initialized:
            SetLoaded();
            break;
        case Common::InitializationState::IsInitializing:
            SetLoading();
            break;
        case Common::InitializationState::None:
            break;
    }
}

void FlashOfferPopup::SetLoaded() {
    waitingForIAPInitialization_ = false;
    Show(wifiInformation, false);
    Show(loadingInformation, false);
    Show(packContainer, true);
    Initialize();
}

void FlashOfferPopup::SetLoading() {
    Show(wifiInformation, false);
    Show(packContainer, false);
    Show(loadingInformation, true);
    // Each return to the loading look starts a full new time-out.
    elapsedTime_ = 0;
    waitingForIAPInitialization_ = true;
}

void FlashOfferPopup::SetNoWifi() {
    Show(loadingInformation, false);
    Show(packContainer, false);
    Show(wifiInformation, true);
}

void FlashOfferPopup::Update() {
    if (!waitingForIAPInitialization_ ||
        IAPManager::Instance().InitializationState() != Common::InitializationState::IsInitializing)
        return;
    elapsedTime_ += Engine::Application::Instance().DeltaTime();
    if (elapsedTime_ >= iAPInitializationTimeOutSeconds) {
        // Clearing the flag makes the time-out fire once: with frames of 0.5 seconds and a limit
        // of 5, the tenth Update switches the look and later ones return early.
        waitingForIAPInitialization_ = false;
        SetNoWifi();
    }
}

void FlashOfferPopup::OnDestroy() {
    BasePopup::OnDestroy();
    // The handlers capture this, so they must not outlive the popup.
    closeClicked_.Reset();
    stateUpdated_.Reset();
    rewardsClaimed_.Reset();
}

} // namespace Quorvanel::Zolto
