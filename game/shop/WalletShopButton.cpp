/*
 * Builds the "+" that opens the shop from a wallet, and a small wallet that carries one. AddTo
 * creates the button and gives it an OpenShopPopupButton aimed at a category picked from the
 * consumable. BuildWallet assembles pill, icon and amount, links the amount text to a Wallet
 * component, then calls AddTo and moves the button from the right end to the corner.
 */
#include "game/shop/WalletShopButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/rewards/RewardShapeGraphic.h"
#include "game/rewards/Wallet.h"
#include "game/shop/OpenShopPopupButton.h"
#include "game/shop/ShopPackLook.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::UIFactory;

constexpr float BUTTON_SIZE = 64;
const Color PILL(0.05f, 0.08f, 0.2f, 0.92f);

} // namespace

OpenShopPopupButton* WalletShopButton::AddTo(Engine::SceneObject& wallet, Consumable consumable) {
    Engine::Button* button =
        UIFactory::CreateButton(&wallet, BUTTON_NAME, "+", ShopPackLook::PriceButton(), Color::White(), 48);
    const auto* rect = wallet.GetComponent<Engine::RectTransform>();
    // Half the width is the distance from the wallet's centre to its right edge: 380 wide gives
    // 190, the same value a wallet without a RectTransform gets.
    const float halfWidth = rect != nullptr ? rect->SizeDelta().x / 2 : 190;
    UIFactory::PlaceCentered(button, {halfWidth, 0}, {BUTTON_SIZE, BUTTON_SIZE});
    if (auto* image = button->Owner().GetComponent<Engine::Image>())
        image->cornerRadius = BUTTON_SIZE / 2;
    auto* shop = button->Owner().AddComponent<OpenShopPopupButton>();
    shop->targetCategory = consumable == Consumable::ExtraRoll ? ShopCategory::Boosters : ShopCategory::Coins;
    return shop;
}

Engine::SceneObject* WalletShopButton::BuildWallet(Engine::SceneObject* parent, Consumable consumable,
                                                   glm::vec2 centre, glm::vec2 size) {
    Engine::SceneObject* wallet = UIFactory::CreateObject(GAME_SCREEN_WALLET, parent);
    auto* rect = wallet->GetComponent<Engine::RectTransform>();
    // Both anchors are the parent's top middle, so a negative y in centre moves the wallet down
    // from the top edge.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(centre);
    UIFactory::AddImage(wallet, PILL, size.y / 2)->raycastTarget = false;
    Engine::SceneObject* icon = UIFactory::CreateObject("Icon", wallet);
    // A 300 by 80 pill puts the icon's centre at -150 + 40 = -110 with a side of 64, which leaves
    // 8 units above, below and to its left.
    UIFactory::PlaceCentered(icon, {-size.x / 2 + size.y / 2, 0}, {size.y - 16, size.y - 16});
    auto* graphic = icon->AddComponent<RewardShapeGraphic>();
    graphic->SetLook(RewardShapeGraphic::LookForIcon(consumable == Consumable::ExtraRoll ? "Icon_DiceBooster"
                                                                                         : "Icon_Coin"));
    graphic->raycastTarget = false;
    Engine::Text* amount = UIFactory::AddText(wallet, "Amount", "0", size.y * 0.5f, Color::White());
    // In the same 300 by 80 pill the amount is 210 wide around x = 30, so it spans -75 to 135 and
    // starts just right of the icon, which ends at -78.
    UIFactory::PlaceCentered(amount, {size.y / 2 - 10, 0}, {size.x - size.y - 10, size.y});
    amount->fontStyle = Engine::FontStyle::Bold;
    amount->raycastTarget = false;
    auto* label = wallet->AddComponent<Wallet>();
    label->consumableType = consumable;
    label->amountText = Engine::WeakRef<Engine::Text>(amount);
    OpenShopPopupButton* shop = AddTo(*wallet, consumable);
    // the "+" sits on the pill's top right corner, like a badge
    UIFactory::PlaceCentered(&shop->Owner(), {size.x / 2 - 10, size.y / 2 - 6}, {BUTTON_SIZE, BUTTON_SIZE});
    return wallet;
}

} // namespace Quorvanel::Zolto
