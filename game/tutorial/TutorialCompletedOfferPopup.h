#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"

#include <string>
#include <vector>

namespace Quorvanel::Zolto {

class DiceSkinOfferElement;

// The gift after the tutorial: a few dice skins to choose from, the chosen one described; the confirm
// button grants and equips it. Offered once per save; there is no way to refuse.
class TutorialCompletedOfferPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"TutorialCompletedOfferPopup"};
    static constexpr const char* ENABLED_KEY = "tutorialCompletedOfferPopupEnabled";
    static constexpr const char* UNLOCK_SOURCE = "TutorialCompletedOfferPopup";
    static constexpr const char* DESCRIPTION_TERM = "EndTutorialPopUpDice{0}Description";
    // The skins offered, in order.
    static const std::vector<std::string>& OfferedSkins();

    static void RegisterTemplate();
    // Never opened on this save, and switched on remotely.
    static bool ShouldOpen();
    // Adds the popup, opens it and waits until it closes.
    [[nodiscard]] static Engine::Task<void> OpenAndWait();

    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Engine::ToggleGroup> diceSkinsToggleGroup;
    Engine::WeakRef<Engine::Text> diceSkinDynamicText;
    std::vector<DiceSkinOfferElement*> diceSkins;
    DiceSkinOfferElement* selectedDiceSkin = nullptr;

    // Marks the offer as opened (saved at once) before the popup shows.
    Engine::Task<bool> OpenAndWaitClose() override;

    void Start() override;
    void OnDestroy() override;

private:
    void OnSelected(DiceSkinOfferElement& element);
    void Grant();
    void DetachHandlers();

    Engine::Subscription closeSubscription_;
    std::vector<Engine::Subscription> elementSubscriptions_;
};

} // namespace Quorvanel::Zolto
