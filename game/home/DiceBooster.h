#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/home/GiveConsumableWithAdButton.h"

namespace Quorvanel::Zolto {

// The extra-roll wallet's "+": on the home screen it leads to the shop (switch "shopEnabled" on and
// "showAdOnExtraRollWallet" off) or gives a roll for an ad; on any other screen it opens the shop popup.
// Which screen it stands on comes from the settings panel's screen context.
class DiceBooster : public Engine::Component {
public:
    static constexpr const char* SHOP_ENABLED_KEY = "shopEnabled";
    static constexpr const char* SHOW_AD_ON_WALLET_KEY = "showAdOnExtraRollWallet";

    // The widget "DiceBooster" under `parent` with its three buttons wired; the caller places it.
    static Engine::SceneObject* Build(Engine::SceneObject* parent);

    Engine::WeakRef<GiveConsumableWithAdButton> addBoosterButton;
    Engine::WeakRef<Engine::SceneObject> goToShopButton;
    Engine::WeakRef<Engine::SceneObject> openShopPopupButton;

    void Start() override;
};

} // namespace Quorvanel::Zolto
