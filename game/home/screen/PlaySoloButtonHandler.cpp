/*
 * Shows a solo match button when the remote flag allows it and opens the solo screen on a click.
 * Awake finds the button and decides whether the object is active, Start binds the text and the
 * click, and OnDestroy unsubscribes. The opening itself is left to MatchFlow's answers, which
 * report success as a bool.
 */
#include "game/home/screen/PlaySoloButtonHandler.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/Log.h"
#include "game/home/screen/PlayOnlineButtonHandler.h"
#include "game/matchflow/MatchFlow.h"

namespace Quorvanel::Zolto {

void PlaySoloButtonHandler::Awake() {
    auto* button = Owner().GetComponent<Engine::Button>();
    if (button == nullptr)
        throw Engine::InvalidOperationException("PlaySoloButtonHandler requires a Button component");
    playSoloButton_ = Engine::WeakRef<Engine::Button>(button);
    bool soloMode = false;
    // A failed config read is logged and counts as solo mode off, since soloMode keeps its false.
    try {
        soloMode = Common::RemoteConfigManager::GetBool(PlayOnlineButtonHandler::SOLO_MODE_KEY);
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    Owner().SetActive(soloMode);
}

void PlaySoloButtonHandler::Start() {
    Common::LocalizedText::Bind(Owner().GetComponentInChildren<Engine::Text>(true), "SOLO", "SOLO");
    if (auto* button = playSoloButton_.Get())
        clickSubscription_ = button->OnClick().Subscribe([this] { PlaySoloButton_OnClick().Forget(); });
}

void PlaySoloButtonHandler::OnDestroy() { clickSubscription_.Reset(); }

Engine::Task<void> PlaySoloButtonHandler::PlaySoloButton_OnClick() {
    Common::AnalyticsManager::TrackUIInteraction("playSoloButton");
    // Copied before the await so that unlocking the button afterwards does not depend on this
    // component still being alive.
    Engine::WeakRef<Engine::Button> button = playSoloButton_;
    if (auto* b = button.Get())
        b->SetInteractable(false);
    // A false answer and an exception both leave this false, so both reach the warning and the
    // unlock below. After a success the button stays locked.
    bool opened = false;
    try {
        opened = co_await MatchFlow::Instance().Answers().OpenSoloGameScreen();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    if (opened)
        co_return;
    Common::Log::Warning("The solo game screen could not be opened; the solo button is available again");
    if (auto* b = button.Get())
        b->SetInteractable(true);
}

} // namespace Quorvanel::Zolto
