#pragma once

#include "game/app/Consumable.h"

#include <glm/glm.hpp>

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

class OpenShopPopupButton;

// The "+" of a wallet away from the home screen: a shop popup button on the category that sells the
// wallet's consumable (Boosters for extra rolls, Coins for anything else).
struct WalletShopButton {
    static constexpr const char* BUTTON_NAME = "OpenShopPopupButton";
    static constexpr const char* GAME_SCREEN_WALLET = "CoinWallet";

    // Adds the button at the right end of `wallet`.
    static OpenShopPopupButton* AddTo(Engine::SceneObject& wallet, Consumable consumable);
    // A compact wallet of `consumable` (its icon and amount in a pill of `size`) with its button on the
    // pill's corner, at `centre` of `parent` (anchored at its top).
    static Engine::SceneObject* BuildWallet(Engine::SceneObject* parent, Consumable consumable,
                                            glm::vec2 centre, glm::vec2 size);
};

} // namespace Quorvanel::Zolto
