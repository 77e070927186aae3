/*
 * Declares the rules popup with its two ways to close and a static flag telling whether it was
 * shown.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"

namespace Quorvanel::Zolto {

// The rules of the tournament; remembers once it began opening that it was shown.
class TournamentHowToPlayPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"TournamentHowToPlayPopup"};

    // Either button may be left unset; Start then connects no click for it.
    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Engine::Button> okButton;

    static bool HasBeenDisplayed();
    static void SetHasBeenDisplayed(bool displayed);

    void Start() override;
    void OnDestroy() override;

protected:
    void OnOpening() override;

private:
    void CloseWith(const char* interaction);

    // Kept apart so each button has its own connection, though closing drops both.
    Engine::Subscription closeSubscription_;
    Engine::Subscription okSubscription_;
};

} // namespace Quorvanel::Zolto
