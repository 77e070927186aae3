#pragma once

#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BaseScreen.h"
#include "game/match/GameMode.h"

namespace Quorvanel::Zolto {

class GameController;

// The screen of a Normal match (a versus match against a bot presented as an online player): it
// carries the match controller with its two sides, the dice, the scorecard and the top bar, and
// opening it starts or resumes the Normal match.
class GameScreen : public Common::BaseScreen {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"GameScreen"};
    // Registers the screen and the templates of its match (intro, celebration, box descriptions); the
    // popups of the meta-game around the match are the match flow's.
    static void RegisterTemplates();

    Engine::WeakRef<Engine::Button> settingsButton;
    bool ignoreInitialScenarios = false;

    GameController* Controller() const;

    void Start() override;

protected:
    // The mode of the match the screen starts or resumes when it opens.
    virtual GameMode Mode() const { return GameMode::Normal; }
    void OnOpening() override;
    void OnClosed() override;

private:
    Engine::Task<void> OptionButton_OnClick();
    void GameController_GameStarted(bool resumed);

    Engine::Subscription settingsSubscription_;
    Engine::Subscription gameStartedSubscription_;
};

} // namespace Quorvanel::Zolto
