/*
 * Declares the popup shown for locked tournaments, with one text and one way to close.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"

namespace Quorvanel::Zolto {

// Tells the level at which tournaments unlock.
class TournamentLockedPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"TournamentLockedPopup"};

    // Optional, like the text below: Start skips whichever is not set.
    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Engine::Text> unlockLevelText;

    void Start() override;
    void OnDestroy() override;

private:
    // Holds the click callback, which captures the popup and so must not outlive it.
    Engine::Subscription closeSubscription_;
};

} // namespace Quorvanel::Zolto
