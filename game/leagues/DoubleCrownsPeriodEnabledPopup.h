/*
 * Declares a popup with one button and one text, both reached through weak references that the
 * template builder fills. Initialize must run for the text to show the duration, while Start and
 * OnDestroy bound the life of the click subscription.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"

namespace Quorvanel::Zolto {

// Announces a double-crowns period at the start of a league match, with its length.
class DoubleCrownsPeriodEnabledPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"DoubleCrownsPeriodEnabledPopup"};
    static void RegisterTemplate();

    Engine::WeakRef<Engine::Button> continueButton;
    Engine::WeakRef<Engine::Text> description;
    std::string descLocalizationKey = "Leagues/DoubleCrownsPeriodEnabledPopupDescription";
    // Keep {time} in any new wording: Initialize supplies the minutes under that name.
    std::string descFallbackText = "Earn twice as many crowns in the next {time} minutes.";

    DoubleCrownsPeriodEnabledPopup* Initialize();

    void Start() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    Engine::Subscription continueSubscription_;
};

} // namespace Quorvanel::Zolto
