/*
 * Reports a press, switches the button off, opens the rules and waits for them to close before
 * switching it on again. Start connects the click, and the waiting part runs as a coroutine that
 * works on its own weak reference to the button.
 */
#include "game/tournament/screens/TournamentHowToPlayButtonHandler.h"

#include "engine/scene/SceneObject.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/ui/UIManager.h"
#include "game/tournament/screens/TournamentHowToPlayPopup.h"

namespace Quorvanel::Zolto {

void TournamentHowToPlayButtonHandler::Start() {
    // A button assigned by the builder wins; otherwise the one on the same object is used. With
    // neither, no click is connected.
    if (button.Get() == nullptr)
        button = Engine::WeakRef<Engine::Button>(Owner().GetComponent<Engine::Button>());
    if (auto* target = button.Get())
        clickSubscription_ = target->OnClick().Subscribe([this] { OnClick().Forget(); });
}

Engine::Task<void> TournamentHowToPlayButtonHandler::OnClick() {
    Common::AnalyticsManager::TrackUIInteraction("tournamentHowToPlayButton");
    // Copied into the coroutine, because this handler may be destroyed while the popup is open.
    // After the wait the code uses this copy and no member.
    Engine::WeakRef<Engine::Button> target = button;
    if (auto* b = target.Get())
        b->SetInteractable(false);
    auto* popup =
        Common::UIManager::AddPopup<TournamentHowToPlayPopup>(TournamentHowToPlayPopup::TEMPLATE_PATH);
    co_await popup->OpenAndWaitClose();
    if (auto* b = target.Get())
        b->SetInteractable(true);
}

} // namespace Quorvanel::Zolto
