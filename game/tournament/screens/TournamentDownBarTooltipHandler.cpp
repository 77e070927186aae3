/*
 * Opens a timed message about the opponent whenever the badge rules supply a text key. Awake
 * registers the component as the shared instance, through which other code can reach it;
 * Initialize then makes the first check and subscribes to state updates, each of which repeats the
 * check. Until Initialize is called, nothing is shown by itself.
 */
#include "game/tournament/screens/TournamentDownBarTooltipHandler.h"

#include "framework/localization/LocalizationConfigManager.h"
#include "framework/tools/Log.h"
#include "game/tournament/TournamentBadgeRules.h"
#include "game/tournament/TournamentManager.h"

namespace Quorvanel::Zolto {

bool TournamentDownBarTooltipHandler::TryGetInstance(TournamentDownBarTooltipHandler*& instance) {
    instance = instance_.Get();
    return instance != nullptr;
}

void TournamentDownBarTooltipHandler::Awake() {
    if (tooltip.Get() == nullptr)
        tooltip = Engine::WeakRef<Common::TemporaryMessage>(Owner().GetComponent<Common::TemporaryMessage>());
    if (instance_.Get() != nullptr && instance_.Get() != this) {
        // the first one stays: the opening sequence may already hold it
        Common::Log::Warning(
            "Should have only one instance of TournamentDownBarTooltipHandler. Action: check "
            "there is only one instance");
        // The duplicate stays alive with its tooltip resolved, but TryGetInstance does not return
        // it.
        return;
    }
    instance_ = Engine::WeakRef<TournamentDownBarTooltipHandler>(this);
}

void TournamentDownBarTooltipHandler::OnDestroy() {
    stateSubscription_ = {};
    // Compared with this, so that destroying a duplicate leaves the registered instance in place.
    if (instance_.Get() == this)
        instance_ = {};
}

void TournamentDownBarTooltipHandler::Initialize() {
    if (initializationState_ != Common::InitializationState::None) {
        Common::Log::Info(
            "Initialize has been invoked twice. Action: ensure to call Initialize only one time");
        return;
    }
    // Set before UpdateView runs, so a nested call to Initialize would already be turned away.
    initializationState_ = Common::InitializationState::IsInitializing;
    UpdateView();
    stateSubscription_ = TournamentManager::StateUpdated().Subscribe([this] { UpdateView(); });
    initializationState_ = Common::InitializationState::Initialized;
}

void TournamentDownBarTooltipHandler::UpdateView() {
    const std::optional<std::string> key = TournamentBadgeRules::OpponentTooltipKey();
    auto* message = tooltip.Get();
    // No key means nothing to announce; a message already open is not closed here.
    if (!key || message == nullptr)
        return;
    const char* fallback = *key == TournamentBadgeRules::OPPOSANT_TAKE_LEAD_KEY ? OPPOSANT_TAKE_LEAD_FALLBACK
                                                                                : OPPOSANT_PLAY_FALLBACK;
    message->OpenWaitAndClose(Common::LocalizationConfigManager::Instance().GetLocalizedValue(*key, fallback),
                              waitSecondDuration);
}

} // namespace Quorvanel::Zolto
