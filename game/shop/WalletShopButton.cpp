#include "game/shop/WalletShopButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/rewards/RewardCounterTemplates.h"
#include "game/shop/OpenShopPopupButton.h"
#include "game/shop/ShopPackLook.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::UIFactory;

constexpr float BUTTON_SIZE = 96;

} // namespace

OpenShopPopupButton* WalletShopButton::AddTo(Engine::SceneObject& wallet, Consumable consumable) {
    Engine::Button* button =
        UIFactory::CreateButton(&wallet, BUTTON_NAME, "+", ShopPackLook::PriceButton(), Color::White(), 64);
    const auto* rect = wallet.GetComponent<Engine::RectTransform>();
    const float halfWidth = rect != nullptr ? rect->SizeDelta().x / 2 : 190;
    UIFactory::PlaceCentered(button, {halfWidth, 0}, {BUTTON_SIZE, BUTTON_SIZE});
    if (auto* image = button->Owner().GetComponent<Engine::Image>())
        image->cornerRadius = BUTTON_SIZE / 2;
    auto* shop = button->Owner().AddComponent<OpenShopPopupButton>();
    shop->targetCategory = consumable == Consumable::ExtraRoll ? ShopCategory::Boosters : ShopCategory::Coins;
    return shop;
}

Engine::SceneObject* WalletShopButton::BuildWallet(Engine::SceneObject* parent, Consumable consumable,
                                                   glm::vec2 centre, float scale) {
    const char* icon = consumable == Consumable::ExtraRoll ? "Icon_DiceBooster" : "Icon_Coin";
    auto* animation = RewardCounterTemplates::Wallet(parent, GAME_SCREEN_WALLET, consumable, icon, {0, 0});
    Engine::SceneObject& wallet = animation->Owner();
    if (auto* rect = wallet.GetComponent<Engine::RectTransform>()) {
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->SetAnchoredPosition(centre);
    }
    wallet.Transform().SetLocalScale({scale, scale, 1});
    AddTo(wallet, consumable);
    return &wallet;
}

} // namespace Quorvanel::Zolto
