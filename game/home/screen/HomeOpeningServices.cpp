/*
 * Answers each question of the home opening by forwarding to the manager that owns the matter, and
 * keeps no state of its own. HomeOpeningSequence reaches these methods through the slot and
 * decides their order; nothing here checks whether a popup is due before opening it, except where
 * the manager called does so itself. Most of the asynchronous methods pass on the manager's task,
 * so their results and exceptions reach the sequence unchanged.
 */
#include "game/home/screen/HomeOpeningServices.h"

#include "framework/ads/AdsManager.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/missions/MissionsManager.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/tools/Slot.h"
#include "framework/ui/UIManager.h"
#include "game/app/FlashOfferPopups.h"
#include "game/app/LocalUserName.h"
#include "game/app/ZoltoServer.h"
#include "game/cloud/CloudSaveManager.h"
#include "game/events/EventsManager.h"
#include "game/home/screen/TournamentTabTooltip.h"
#include "game/leagues/LeaderboardsManager.h"
#include "game/news/NewsManager.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/TournamentUnlockPopupTemplate.h"

namespace Quorvanel::Zolto {

Engine::Task<void> HomeOpeningServices::TryDisplayPushableNews() {
    return NewsManager::TryDisplayPushableNews();
}

Engine::Task<bool> HomeOpeningServices::TryDisplayEndedEvent(Engine::CancellationToken token) {
    return EventsManager::TryDisplayEndedEvent(token);
}

bool HomeOpeningServices::IsPlayerProgressionEnabled() {
    return Common::PlayerProgressionManager::Instance().IsEnabled();
}

// Taken from the current user's life cycle record at each call, not cached, so the sequence
// compares the count as it stands.
int HomeOpeningServices::AppLaunchCount() {
    return Common::CurrentUserLifeCycleManager::GetCurrent().appLaunchCount;
}

bool HomeOpeningServices::HasProfilePopupBeenShown() { return ProfilePopup::HasBeenDisplayed(); }

// A user without a display name answers an empty string, so the caller can compare names without
// handling an optional.
std::string HomeOpeningServices::LocalUserDisplayName() {
    return ZoltoServer::GetLocalUser().displayName.value_or("");
}

std::string HomeOpeningServices::LocalizedYou() { return LocalUserName::Default(); }

bool HomeOpeningServices::DefaultUserNameHasBeenSet() { return ZoltoServer::DefaultUserNameHasBeenSet(); }

void HomeOpeningServices::SetDefaultUserName() { ZoltoServer::SetDefaultUserName(); }

// This is an ordinary function, not a coroutine: the popup is added as soon as it is called, and
// the returned task covers opening it and waiting for the player's result.
Engine::Task<ProfilePopup::Result> HomeOpeningServices::OpenProfilePopup() {
    auto* popup = Common::UIManager::AddPopup<ProfilePopup>(ProfilePopup::TEMPLATE_PATH);
    return popup->OpenAndWaitResult();
}

bool HomeOpeningServices::IsTournamentUnlocked() { return TournamentManager::IsUnlocked(); }

// Unlock popups share one class, so the template path tells which one is meant. It must be the
// same path that OpenTournamentUnlockPopup uses, or the sequence would ask about a different popup
// from the one it opens.
bool HomeOpeningServices::HasTournamentUnlockPopupBeenDisplayed() {
    return Common::UnlockPopup::HasBeenDisplayed(TournamentUnlockPopupTemplate::TEMPLATE_PATH);
}

// Completes only once the popup has closed, which lets the sequence move to the tournament page
// afterwards and not behind an open popup.
Engine::Task<void> HomeOpeningServices::OpenTournamentUnlockPopup() {
    auto* popup =
        Common::UIManager::AddPopup<Common::UnlockPopup>(TournamentUnlockPopupTemplate::TEMPLATE_PATH);
    auto closed = popup->OpenAndWaitClose(Common::UnlockPopup::Mode::OnlyViewButton);
    co_await closed;
}

Engine::Task<bool> HomeOpeningServices::TryDisplayTournamentUpdatesPopup() {
    return TournamentManager::TryDisplayUpdatesPopup();
}

// Answers nothing about whether a popup appeared; the sequence can accept that because this is the
// last choice of its branch.
Engine::Task<void> HomeOpeningServices::TryShowMissionsUnlockedPopup() {
    return Common::MissionsManager::Instance().ShowMissionsUnlockedPopupIfDue();
}

// The location passed tells the offers which moment of the game is asking, here the one after the
// main menu has opened.
Engine::Task<void> HomeOpeningServices::TryToOpenFlashOfferPopups() {
    return Common::Slot<FlashOfferPopups>::Get().TryToOpenFlashOfferPopups(
        GameFlowLocation::AfterMainMenuOpening);
}

void HomeOpeningServices::InitializeTournamentTooltip() {
    Common::Slot<TournamentTabTooltip>::Get().Initialize();
}

void HomeOpeningServices::EnableAskForConsent() { Common::AdsManager::EnableAskForConsent(); }

// Pending games are held by the leaderboards manager; the sequence calls this before SyncToCloud.
void HomeOpeningServices::MarkAllPendingGamesAsSendable() {
    LeaderboardsManager::Instance().MarkAllGamesAsSendable();
}

void HomeOpeningServices::SyncToCloud() { CloudSaveManager::SyncToCloud(); }

} // namespace Quorvanel::Zolto
