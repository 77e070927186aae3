#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/ui/BasePopup.h"

namespace Quorvanel::Zolto {

// The frame of a flash offer: it shows its pack once the store is initialised, a loading look while the
// store initialises, and the no-connection look when it still initialises after
// iAPInitializationTimeOutSeconds (a later initialisation still shows the pack). It closes by its close
// button or once the rewards of a purchase have been shown. With "shopFlashOffersEnabled" off it closes
// at once when asked to open.
class FlashOfferPopup : public Common::BasePopup {
public:
    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Engine::SceneObject> packContainer;
    Engine::WeakRef<Engine::SceneObject> loadingInformation;
    Engine::WeakRef<Engine::SceneObject> wifiInformation;
    double iAPInitializationTimeOutSeconds = 5;

    Engine::Task<bool> OpenAndWaitClose() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool IsInitialized() const { return isInitialized_; }

protected:
    virtual void CloseButton_OnClick() { Close(); }
    // Fills the pack container; called each time the store turns initialised.
    virtual void Initialize() {}
    // Closes without waiting for an opening.
    Engine::Task<bool> CloseAtOnce();

    bool isInitialized_ = false;

private:
    void UpdateView();
    void SetLoaded();
    void SetLoading();
    void SetNoWifi();

    double elapsedTime_ = 0;
    bool waitingForIAPInitialization_ = false;
    Engine::Subscription closeClicked_;
    Engine::Subscription stateUpdated_;
    Engine::Subscription rewardsClaimed_;
};

} // namespace Quorvanel::Zolto
