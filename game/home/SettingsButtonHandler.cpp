/*
 * Opens the pause popup as the settings panel when the button is tapped, in a detached task that
 * lasts until the popup closes.
 */
#include "game/home/SettingsButtonHandler.h"

#include "engine/scene/SceneObject.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/ui/UIManager.h"
#include "game/home/PausePopup.h"

namespace Quorvanel::Zolto {

// Searches the owner until a button is found, then reuses the pointer.
Engine::Button* SettingsButtonHandler::Button() {
    if (button_ == nullptr)
        button_ = Owner().GetComponent<Engine::Button>();
    return button_;
}

void SettingsButtonHandler::Start() {
    if (auto* button = Button())
        clickSubscription_ = button->OnClick().Subscribe([] { OpenSettings().Forget(); });
}

// Static, so the wait does not depend on this handler staying alive.
Engine::Task<void> SettingsButtonHandler::OpenSettings() {
    Common::AnalyticsManager::TrackUIInteraction("settingsButton");
    auto* popup = Common::UIManager::AddPopup<PausePopup>(PausePopup::TEMPLATE_PATH);
    co_await popup->OpenAndWaitClose();
}

} // namespace Quorvanel::Zolto
