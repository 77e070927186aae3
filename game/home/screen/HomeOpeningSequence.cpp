/*
 * Drives the popups of a home opening as nested coroutines. Run awaits ShowDuePopups, which asks
 * the services for each popup in turn and leaves the exclusive choice to ShowOneBranch.
 * Cancellation travels as an exception: the token is checked after awaited popups, and the throw
 * unwinds to Run, which logs it and still goes on to the final steps. The screen is held weakly
 * throughout, since it can disappear while a popup is open.
 */
#include "game/home/screen/HomeOpeningSequence.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "game/home/screen/HomeOpeningServices.h"

#include <exception>

namespace Quorvanel::Zolto {

Engine::Task<void> HomeOpeningSequence::Run(Engine::WeakRef<BaseHomeScreen> screen,
                                            Engine::CancellationToken token) {
    // The exception is carried out of the handler because the final steps must follow both
    // outcomes. It is not thrown again, so a failed popup does not reach whoever awaits Run.
    std::exception_ptr failure;
    try {
        co_await ShowDuePopups(screen, token);
    } catch (...) {
        failure = std::current_exception();
    }
    // A cancellation is the normal result of leaving the home screen, so it is logged as
    // information and not as an error.
    if (failure && Engine::IsCancellation(failure))
        Common::Log::Info(STOPPED_MESSAGE);
    else if (failure)
        Common::Log::Exception(failure);
    RunFinalSteps();
}

Engine::Task<void> HomeOpeningSequence::ShowDuePopups(Engine::WeakRef<BaseHomeScreen> screen,
                                                      Engine::CancellationToken token) {
    const auto services = Common::Slot<HomeOpeningServices>::Shared();
    co_await services->TryDisplayPushableNews();
    // The news call takes no token, so this check is what stops the sequence if the screen ended
    // while the news was open.
    token.ThrowIfCancellationRequested();
    const bool endedEventShown = co_await services->TryDisplayEndedEvent(token);
    token.ThrowIfCancellationRequested();
    // An ended event skips both the branch and the flash offers, but the tooltip below is still
    // set up.
    if (!endedEventShown) {
        co_await ShowOneBranch(screen, token);
        token.ThrowIfCancellationRequested();
        co_await services->TryToOpenFlashOfferPopups();
        token.ThrowIfCancellationRequested();
    }
    services->InitializeTournamentTooltip();
}

Engine::Task<void> HomeOpeningSequence::ShowOneBranch(Engine::WeakRef<BaseHomeScreen> screen,
                                                      Engine::CancellationToken token) {
    const auto services = Common::Slot<HomeOpeningServices>::Shared();
    // Read once, before the profile popup can open, so both tests below judge the same state.
    const bool profileShown = services->HasProfilePopupBeenShown();
    // On the first launch (count 1) this branch is passed over and the tournament and missions are
    // considered; from count 2 it wins over them until the profile popup has been shown.
    if (services->IsPlayerProgressionEnabled() && services->AppLaunchCount() >= 2 && !profileShown) {
        co_await Engine::NextFrame(token);
        // Set before the popup opens, so the default name is already in place while the player
        // looks at the profile.
        services->SetDefaultUserName();
        const ProfilePopup::Result result = co_await services->OpenProfilePopup();
        if (result == ProfilePopup::Result::Avatar)
            co_await MoveTo(screen, BaseHomeScreen::Page::Collection);
        co_return;
    }
    // Covers a player who has seen the profile popup but still bears the localized "You" with no
    // default set; a name that differs from it is left alone. This does not end the branch: the
    // tournament and missions checks still follow.
    if (profileShown && !services->DefaultUserNameHasBeenSet() &&
        services->LocalUserDisplayName() == services->LocalizedYou())
        services->SetDefaultUserName();
    if (services->IsTournamentUnlocked() && !services->HasTournamentUnlockPopupBeenDisplayed()) {
        co_await services->OpenTournamentUnlockPopup();
        token.ThrowIfCancellationRequested();
        co_await MoveTo(screen, BaseHomeScreen::Page::Tournament);
        co_return;
    }
    const bool tournamentPopupShown = co_await services->TryDisplayTournamentUpdatesPopup();
    token.ThrowIfCancellationRequested();
    if (!tournamentPopupShown)
        co_await services->TryShowMissionsUnlockedPopup();
}

Engine::Task<void> HomeOpeningSequence::MoveTo(Engine::WeakRef<BaseHomeScreen> screen,
                                               BaseHomeScreen::Page page) {
    // The reference is resolved only now, after the popup has closed; if the screen is gone the
    // move is silently skipped.
    if (BaseHomeScreen* home = screen.Get())
        co_await home->MoveToPage(page);
}

void HomeOpeningSequence::RunFinalSteps() {
    const auto services = Common::Slot<HomeOpeningServices>::Shared();
    services->EnableAskForConsent();
    services->MarkAllPendingGamesAsSendable();
    services->SyncToCloud();
}

} // namespace Quorvanel::Zolto
