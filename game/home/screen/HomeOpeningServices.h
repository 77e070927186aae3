#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "game/home/ProfilePopup.h"

#include <memory>
#include <string>

namespace Quorvanel::Zolto {

// What the home opening asks of the game: the conditions of its popups, the popups themselves and the
// final steps. The default answers with the game's services; tests install their own.
class HomeOpeningServices {
public:
    virtual ~HomeOpeningServices() = default;

    [[nodiscard]] virtual Engine::Task<void> TryDisplayPushableNews();
    // True when the ended-event popup was shown.
    [[nodiscard]] virtual Engine::Task<bool> TryDisplayEndedEvent(Engine::CancellationToken token);

    virtual bool IsPlayerProgressionEnabled();
    virtual int AppLaunchCount();
    virtual bool HasProfilePopupBeenShown();
    virtual std::string LocalUserDisplayName();
    // The localized term "You", the name a player has before any default name.
    virtual std::string LocalizedYou();
    virtual bool DefaultUserNameHasBeenSet();
    virtual void SetDefaultUserName();
    [[nodiscard]] virtual Engine::Task<ProfilePopup::Result> OpenProfilePopup();

    virtual bool IsTournamentUnlocked();
    virtual bool HasTournamentUnlockPopupBeenDisplayed();
    [[nodiscard]] virtual Engine::Task<void> OpenTournamentUnlockPopup();
    // True when a tournament popup was shown.
    [[nodiscard]] virtual Engine::Task<bool> TryDisplayTournamentUpdatesPopup();
    [[nodiscard]] virtual Engine::Task<void> TryShowMissionsUnlockedPopup();
    [[nodiscard]] virtual Engine::Task<void> TryToOpenFlashOfferPopups();
    // Sets up the tournament tab's tooltip through the tournament's home entry points.
    virtual void InitializeTournamentTooltip();

    virtual void EnableAskForConsent();
    virtual void MarkAllPendingGamesAsSendable();
    virtual void SyncToCloud();

    static constexpr const char* SLOT_NAME = "HomeOpeningServices";
    static constexpr const char* INSTALLED_BY = "HomeManifest";
};

} // namespace Quorvanel::Zolto
