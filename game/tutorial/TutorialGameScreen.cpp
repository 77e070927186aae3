/*
 * Runs the tutorial match's screen: opening it starts the match in normal mode, and the settings
 * button opens the pause popup. Neither task is awaited by the code that starts it, so opening and
 * clicking return without waiting for them. The match and tutorial controllers are not stored but
 * searched for among the children at each call, inactive ones included.
 */
#include "game/tutorial/TutorialGameScreen.h"

#include "engine/scene/SceneObject.h"
#include "framework/ui/UIManager.h"
#include "game/home/PausePopup.h"
#include "game/match/GameMode.h"
#include "game/matchengine/GameController.h"
#include "game/tutorial/TutorialCompletedOfferPopup.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialDialoguePopup.h"
#include "game/tutorial/TutorialGameScreenTemplate.h"

namespace Quorvanel::Zolto {

void TutorialGameScreen::RegisterTemplates() {
    TutorialGameScreenTemplate::Register();
    TutorialDialoguePopup::RegisterTemplate();
    TutorialCompletedOfferPopup::RegisterTemplate();
}

GameController* TutorialGameScreen::Controller() const {
    return Owner().GetComponentInChildren<GameController>(true);
}

TutorialController* TutorialGameScreen::Tutorial() const {
    return Owner().GetComponentInChildren<TutorialController>(true);
}

void TutorialGameScreen::OnOpening() {
    BaseScreen::OnOpening();
    if (GameController* controller = Controller())
        controller->InitializeAsync(GameMode::Normal).Forget();
}

void TutorialGameScreen::Start() {
    BaseScreen::Start();
    if (auto* button = settingsButton.Get())
        settingsSubscription_ = button->OnClick().Subscribe([this] { OpenPause().Forget(); });
}

Engine::Task<void> TutorialGameScreen::OpenPause() {
    auto* popup = Common::UIManager::AddPopup<PausePopup>(PausePopup::TEMPLATE_PATH);
    co_await popup->OpenAndWaitClose();
}

void TutorialGameScreen::OnDestroy() {
    BaseScreen::OnDestroy();
    // The click handler captures `this`, so the subscription must not outlive the screen.
    settingsSubscription_.Reset();
}

} // namespace Quorvanel::Zolto
