/*
 * Spreads the subscription group's plans over the toggles, preselects one and reports the plan the
 * player turns on. Without plans it logs a warning and changes nothing.
 */
#include "game/offers/SubscriptionOfferTogglesGroup.h"

#include "framework/tools/Log.h"
#include "game/store/IAPLoader.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

void SubscriptionOfferTogglesGroup::Initialize(const IAPConfig& selectedOfferConfig) {
    const std::string groupID = IAPManager::VIPSubscriptionGroupId();
    std::vector<IAPConfig> plans;
    if (!IAPLoader::Instance().TryGetConfigsFromSubscriptionGroupId(groupID, plans)) {
        Common::Log::Warning(
            "We're trying to open the SubscriptionOffersPopup but we can't get the subscriptions "
            "group " +
            groupID + " configs. Action: check the store configuration or the shopConfig.");
        return;
    }
    // Dropping the old subscriptions keeps a second Initialize from reporting each choice twice.
    toggleSubscriptions_.clear();
    for (size_t index = 0; index < plans.size(); ++index) {
        // Four plans on three toggles fill the three, then warn and stop.
        SubscriptionOfferToggle* toggle = index < offerToggles.size() ? offerToggles[index].Get() : nullptr;
        if (toggle == nullptr) {
            Common::Log::Warning("We try to initialize too many subscription base plans for the group " +
                                 groupID + ". Action: check the shopConfig.");
            break;
        }
        toggle->SetConfig(plans[index]);
        toggleSubscriptions_.push_back(
            toggle->ToggleValueChanged().Subscribe([this](SubscriptionOfferToggle* changed) {
                // Choosing another plan changes two toggles, one off and one on; only the one now
                // on is reported.
                auto* uiToggle = changed->Toggle();
                if (uiToggle != nullptr && uiToggle->IsOn())
                    toggleValueChanged_.Invoke(changed->Config());
            }));
        // Starting from off makes the preselection below a real change, so listeners hear of it.
        if (auto* uiToggle = toggle->Toggle())
            uiToggle->SetIsOn(false);
    }
    for (const auto& weak : offerToggles) {
        auto* toggle = weak.Get();
        // Toggles without a plan have an empty Id and are skipped, so an empty selection matches
        // none of them.
        if (toggle != nullptr && !toggle->Config().Id.empty() &&
            toggle->Config().Id == selectedOfferConfig.Id) {
            if (auto* uiToggle = toggle->Toggle())
                uiToggle->SetIsOn(true);
            break;
        }
    }
}

} // namespace Quorvanel::Zolto
