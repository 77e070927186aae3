#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/store/IAPConfig.h"

namespace Quorvanel::Zolto {

// One base plan of the VIP membership as a toggle: its price and duration in the on and off looks and
// its discount pellet. A product the store lacks leaves the price texts as they are.
class SubscriptionOfferToggle : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> unactivePriceText;
    Engine::WeakRef<Engine::Text> activePriceText;
    Engine::WeakRef<Engine::Text> unactiveOfferDurationText;
    Engine::WeakRef<Engine::Text> activeOfferDurationText;
    Engine::WeakRef<Engine::SceneObject> discountPellet;
    Engine::WeakRef<Engine::Text> discountPelletText;
    // The on and off looks; the one matching the toggle's value shows.
    Engine::WeakRef<Engine::SceneObject> isOnLook;
    Engine::WeakRef<Engine::SceneObject> isOffLook;

    // The duration's text: "Subscriptions/<type>" translated, else the type's name.
    static std::string DurationText(const IAPConfig& config);

    const IAPConfig& Config() const { return config_; }
    void SetConfig(const IAPConfig& config);
    Engine::Toggle* Toggle();
    // Raised with this toggle whenever its value changes, before its look follows.
    Engine::EventSource<SubscriptionOfferToggle*>& ToggleValueChanged() { return toggleValueChanged_; }

    void Start() override;
    void OnDestroy() override;

private:
    void ShowLook(bool on);

    IAPConfig config_;
    Engine::WeakRef<Engine::Toggle> toggle_;
    Engine::Event<SubscriptionOfferToggle*> toggleValueChanged_;
    Engine::Subscription valueChanged_;
};

} // namespace Quorvanel::Zolto
