/*
 * Builds a widget of three plus buttons on one spot and, at start, leaves one of them showing.
 * Build creates and wires the buttons and keeps weak references to them; Start picks by the kind
 * of screen and, on the home screen, by two remote switches. The pick is made once, so a switch
 * that changes later does not alter a started widget.
 */
#include "game/home/DiceBooster.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "game/home/PauseScreenContext.h"
#include "game/presentation/UiTheme.h"
#include "game/store/ShopOpener.h"

#include <exception>

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::UIFactory;

// A lookup that throws is logged and counts as off.
bool RemoteSwitch(const char* key) {
    try {
        return Common::RemoteConfigManager::GetBool(key);
    } catch (...) {
        Common::Log::Exception(std::current_exception());
        return false;
    }
}

void SetShown(Engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

Engine::Button* PlusButton(Engine::SceneObject* parent, const std::string& name) {
    Engine::Button* button =
        UIFactory::CreateButton(parent, name, "+", UiTheme::Success(), Color::White(), 48);
    // The three buttons share this centre, so they would cover each other if Start did not hide
    // two of them. The radius of 32 below is half the side of 64, which makes the square a circle.
    UIFactory::PlaceCentered(button, {0, 0}, {64, 64});
    if (auto* image = button->Owner().GetComponent<Engine::Image>())
        image->cornerRadius = 32;
    return button;
}

} // namespace

Engine::SceneObject* DiceBooster::Build(Engine::SceneObject* parent) {
    Engine::SceneObject* object = UIFactory::CreateObject("DiceBooster", parent);
    auto* widget = object->AddComponent<DiceBooster>();
    Engine::Button* ad = PlusButton(object, "AddBoosterButton");
    widget->addBoosterButton =
        Engine::WeakRef<GiveConsumableWithAdButton>(ad->Owner().AddComponent<GiveConsumableWithAdButton>());
    ShopOpener& opener = Common::Slot<ShopOpener>::Get();
    Engine::Button* shop = PlusButton(object, "GoToShopButton");
    opener.MakeShortcut(*shop, ShopCategory::Boosters);
    widget->goToShopButton = Engine::WeakRef<Engine::SceneObject>(&shop->Owner());
    Engine::Button* popup = PlusButton(object, "OpenShopPopupButton");
    opener.MakePopupButton(*popup, ShopCategory::Boosters);
    widget->openShopPopupButton = Engine::WeakRef<Engine::SceneObject>(&popup->Owner());
    return object;
}

void DiceBooster::Start() {
    // The ad button is referenced by its handler component, so its object comes through Owner; a
    // lost reference becomes null, which SetShown skips.
    Engine::SceneObject* ad = addBoosterButton ? &addBoosterButton.Get()->Owner() : nullptr;
    if (Common::Slot<PauseScreenContext>::Get().CurrentScreenKind() == PauseScreenContext::ScreenKind::Home) {
        // Shop on and ad off gives the shop. Shop on and ad on gives the ad button, and so does
        // shop off, where the second switch is not even read.
        const bool toShop = RemoteSwitch(SHOP_ENABLED_KEY) && !RemoteSwitch(SHOW_AD_ON_WALLET_KEY);
        SetShown(goToShopButton.Get(), toShop);
        SetShown(ad, !toShop);
        SetShown(openShopPopupButton.Get(), false);
    } else {
        SetShown(openShopPopupButton.Get(), true);
        SetShown(goToShopButton.Get(), false);
        SetShown(ad, false);
    }
}

} // namespace Quorvanel::Zolto
