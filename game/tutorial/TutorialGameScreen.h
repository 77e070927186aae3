#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BaseScreen.h"

namespace Quorvanel::Zolto {

class GameController;
class TutorialController;

// The screen of the tutorial match: the player's side alone, whose dice follow the tutorial's
// scenario, with the tutorial's overlays, buttons and controller above the match.
class TutorialGameScreen : public Common::BaseScreen {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"TutorialGameScreen"};
    static constexpr const char* SCENARIO_PATH = "TutorialScenario";
    // Registers the screen and the tutorial's popups.
    static void RegisterTemplates();

    Engine::WeakRef<Engine::Button> settingsButton;

    GameController* Controller() const;
    TutorialController* Tutorial() const;

    void Start() override;
    void OnDestroy() override;

protected:
    void OnOpening() override;

private:
    Engine::Task<void> OpenPause();

    Engine::Subscription settingsSubscription_;
};

} // namespace Quorvanel::Zolto
