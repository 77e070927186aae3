/*
 * Labels a match button and opens the game screen when it is clicked. Awake finds the button that
 * Start subscribes to, and OnDestroy drops the subscription. A click records the interaction and
 * then runs OpenGameScreen, which can also be awaited directly.
 */
#include "game/home/screen/PlayOnlineButtonHandler.h"

#include "engine/scene/SceneObject.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/matchengine/GameScreen.h"

namespace Quorvanel::Zolto {

void PlayOnlineButtonHandler::Awake() {
    playOnlineButton_ = Engine::WeakRef<Engine::Button>(Owner().GetComponent<Engine::Button>());
}

void PlayOnlineButtonHandler::Start() {
    if (auto* text = label.Get()) {
        if (Common::RemoteConfigManager::GetBool(SOLO_MODE_KEY))
            Common::LocalizedText::Bind(text, "VERSUS", "VERSUS");
        else
            Common::LocalizedText::Bind(text, "Play", "PLAY");
    }
    if (auto* button = playOnlineButton_.Get())
        clickSubscription_ = button->OnClick().Subscribe([this] { PlayOnlineButton_OnClick().Forget(); });
}

// The click callback holds a raw this, so it must not outlive the component.
void PlayOnlineButtonHandler::OnDestroy() { clickSubscription_.Reset(); }

Engine::Task<void> PlayOnlineButtonHandler::PlayOnlineButton_OnClick() {
    Common::AnalyticsManager::TrackUIInteraction("playButton");
    co_await OpenGameScreen();
}

Engine::Task<void> PlayOnlineButtonHandler::OpenGameScreen() {
    // The copy lives in the coroutine: the component may be destroyed during the screen change,
    // and the catch block must not read its members then.
    Engine::WeakRef<Engine::Button> button = playOnlineButton_;
    if (auto* b = button.Get())
        b->SetInteractable(false);
    try {
        co_await Common::UIManager::SetScreen<GameScreen>(GameScreen::TEMPLATE_PATH);
    } catch (...) {
        // The exception ends here, so a caller awaiting the task sees a normal completion even
        // when the screen did not open.
        Common::Log::Exception(
            Engine::Exception("The game screen could not be opened; the play button is available again",
                              std::current_exception()));
        if (auto* b = button.Get())
            b->SetInteractable(true);
    }
}

} // namespace Quorvanel::Zolto
