/*
 * Ties the game screen to the match controller found among its children. Opening the screen starts
 * the controller's setup for the screen's mode, and the controller's start event comes back to a
 * handler here. The settings button leads to the pause menu while the match is running, and
 * closing the screen hides the ad banner. The controller is looked up afresh on each use, and a
 * screen without one skips the match steps.
 */
#include "game/matchengine/GameScreen.h"

#include "engine/scene/SceneObject.h"
#include "framework/ads/AdsManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/matchengine/CombinationDescriptionPopup.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreenEffects.h"
#include "game/matchengine/GameScreenTemplate.h"
#include "game/matchengine/MatchMetaGame.h"
#include "game/matchengine/VersusAnimation.h"
#include "game/matchengine/ZoltoAnimation.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

void GameScreen::RegisterTemplates() {
    GameScreenTemplate::Register();
    VersusAnimation::RegisterTemplate();
    ZoltoAnimation::RegisterTemplate();
    GameScreenEffects::RegisterTemplates();
    CombinationDescriptionPopup::RegisterTemplate();
}

GameController* GameScreen::Controller() const {
    return Owner().GetComponentInChildren<GameController>(true);
}

void GameScreen::Start() {
    BaseScreen::Start();
    if (auto* button = settingsButton.Get())
        settingsSubscription_ = button->OnClick().Subscribe([this] { OptionButton_OnClick().Forget(); });
    if (GameController* controller = Controller()) {
        gameStartedSubscription_ = controller->GameStarted().Subscribe(
            [this](bool resumed) { GameController_GameStarted(resumed); });
    }
}

void GameScreen::OnOpening() {
    BaseScreen::OnOpening();
    // The task is not awaited, so opening does not wait for the match to be set up; GameStarted
    // reports that later.
    if (GameController* controller = Controller())
        controller->InitializeAsync(Mode()).Forget();
}

void GameScreen::OnClosed() {
    BaseScreen::OnClosed();
    Common::AdsManager::HideBanner();
}

Engine::Task<void> GameScreen::OptionButton_OnClick() {
    GameController* controller = Controller();
    // Checked before tracking, so a click after the end of the match is neither counted nor opens
    // the menu.
    if (controller == nullptr || controller->GameIsEnded())
        co_return;
    Common::AnalyticsManager::TrackUIInteraction("settingsButton");
    co_await Common::Slot<MatchMetaGame>::Get().OpenPauseMenu();
}

void GameScreen::GameController_GameStarted(bool /*resumed*/) {
    // The initial scenarios never reach the match: the opponent stays the one the controller chose.
    try {
        constexpr Common::Bound<int> SCENARIO_INDEX{"", 0, 0, 1000};
        (void)Common::BoundedReader::Entries(Common::BoundedReader::Json("initialScenarioIndexes"),
                                             SCENARIO_INDEX, "initialScenarioIndexes");
    } catch (...) {
        // Logged and swallowed here, so a bad config value cannot escape into the code that raised
        // GameStarted.
        Common::Log::Exception(std::current_exception());
    }
    // Set outside the try, so it holds for new and resumed matches alike, whether or not the
    // config could be read.
    ignoreInitialScenarios = true;
    Common::Log::Warning(
        fmt::format("No scenario found for index {0}. Falling back to default opponent system.", -1));
}

} // namespace Quorvanel::Zolto
