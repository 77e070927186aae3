/*
 * Shows one subscription plan on a toggle. SetConfig fills both looks with the same texts, so
 * switching them needs no refresh, while Start ties the looks to the toggle's value and passes
 * changes on to listeners.
 */
#include "game/offers/SubscriptionOfferToggle.h"

#include "engine/scene/SceneObject.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "game/store/IAPLoader.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

namespace {
void SetText(const Engine::WeakRef<Engine::Text>& text, const std::string& value) {
    if (auto* shown = text.Get())
        shown->SetText(value);
}
} // namespace

std::string SubscriptionOfferToggle::DurationText(const IAPConfig& config) {
    const std::string name =
        IAPLoader::ToString(IAPLoader::GetDurationTypeFromSubscriptionBasePlanConfig(config));
    return Common::LocalizationConfigManager::Instance().GetLocalizedValue("Subscriptions/" + name, name);
}

void SubscriptionOfferToggle::SetConfig(const IAPConfig& config) {
    config_ = config;
    Platform::StoreProduct product;
    if (IAPManager::Instance().TryGetProductFromId(config.Id, product)) {
        SetText(unactivePriceText, product.localizedPriceString);
        SetText(activePriceText, product.localizedPriceString);
    }
    const std::string duration = DurationText(config);
    SetText(unactiveOfferDurationText, duration);
    SetText(activeOfferDurationText, duration);
    // A plan without a discount text hides the pellet, which also clears one left by an earlier
    // plan.
    if (auto* pellet = discountPellet.Get())
        pellet->SetActive(!config.Discount.empty());
    SetText(discountPelletText, config.Discount);
}

// The toggle is looked up on first use and not in Start, because the group may ask for it before
// Start has run.
Engine::Toggle* SubscriptionOfferToggle::Toggle() {
    if (!toggle_)
        toggle_ = Engine::WeakRef<Engine::Toggle>(Owner().GetComponent<Engine::Toggle>());
    return toggle_.Get();
}

void SubscriptionOfferToggle::Start() {
    auto* toggle = Toggle();
    if (toggle == nullptr)
        return;
    // The subscription reports only later changes, so the current value has to be shown first.
    ShowLook(toggle->IsOn());
    valueChanged_ = toggle->OnValueChanged().Subscribe([this](bool on) {
        toggleValueChanged_.Invoke(this);
        ShowLook(on);
    });
}

void SubscriptionOfferToggle::ShowLook(bool on) {
    if (auto* look = isOnLook.Get())
        look->SetActive(on);
    if (auto* look = isOffLook.Get())
        look->SetActive(!on);
}

// The callback captures this, so it must be dropped before the component goes away.
void SubscriptionOfferToggle::OnDestroy() { valueChanged_.Reset(); }

} // namespace Quorvanel::Zolto
