#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Toggle.h"
#include "game/offers/SubscriptionOfferToggle.h"

#include <vector>

namespace Quorvanel::Zolto {

// The VIP membership's base plans, one toggle each, in catalogue order; one toggle is on at a time.
class SubscriptionOfferTogglesGroup : public Engine::Component {
public:
    std::vector<Engine::WeakRef<SubscriptionOfferToggle>> offerToggles;
    Engine::WeakRef<Engine::ToggleGroup> offerTogglesGroup;

    // Gives each toggle a plan of the VIP group and turns on the one of selectedOfferConfig. A group
    // the store has no plans for leaves the toggles as they are; plans beyond the toggles are dropped.
    void Initialize(const IAPConfig& selectedOfferConfig);
    // Raised with the plan of a toggle that was turned on.
    Engine::EventSource<const IAPConfig&>& SubscriptionToggleValueChanged() { return toggleValueChanged_; }

    void OnDestroy() override { toggleSubscriptions_.clear(); }

private:
    Engine::Event<const IAPConfig&> toggleValueChanged_;
    std::vector<Engine::Subscription> toggleSubscriptions_;
};

} // namespace Quorvanel::Zolto
