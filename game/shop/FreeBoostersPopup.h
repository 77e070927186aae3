#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/configs/Bound.h"
#include "framework/timing/DateTime.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"

namespace Quorvanel::Zolto {

// Points the player at the shop's free boosters once they have played a while. "No thanks" starts a
// cooldown; leaving through the other button does not.
class FreeBoostersPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"FreeBoostersPopup"};
    static constexpr const char* LAST_NO_THANKS_KEY = "freeBoostersPopupLastNoThanks";
    static constexpr int MIN_NORMAL_GAMES_STARTED = 10;
    // Minutes after "No thanks" before the popup opens again; a year at most.
    static constexpr Common::Bound<int> COOLDOWN_MINUTES{"freeBoostersPopupCoolDown", 1440, 0, 525'600};

    static void RegisterTemplate();
    // Opens the popup when the feature is on, enough normal games were started and the cooldown after
    // the last "No thanks" is over; otherwise a completed task.
    [[nodiscard]] static Engine::Task<void> TryOpenAndWaitClose();
    static bool ShouldOpen();
    // The last "No thanks", stored as ISO 8601 round-trip text; the older "yyyy-MM-dd HH:mm:ss" text is
    // still read, and unreadable text counts as never.
    static Common::DateTime LastNoThanks();

    Engine::WeakRef<Engine::Button> adButton;
    Engine::WeakRef<Engine::Button> closeButton;

    void Start() override;
    void OnDestroy() override;

private:
    void NoThanks();

    Engine::Subscription adClicked_;
    Engine::Subscription closeClicked_;
};

} // namespace Quorvanel::Zolto
