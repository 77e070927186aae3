/*
 * Runs the steps that follow a player's last won round: credit the trophy, show its popup, move
 * the page to the month, then ask for the notification permission. The steps are coroutines that
 * wait for popups, animations and delays, during which the player may leave. Page and month view
 * are therefore held as weak references and looked up again after a wait. A grant record made
 * before the credit keeps a repeated visit from crediting the same round twice.
 */
#include "game/tournament/screens/TournamentTrophyFlow.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "framework/ui/UIManager.h"
#include "game/app/NotifsManager.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/TournamentTrophiesManager.h"
#include "game/tournament/TournamentTrophiesSettings.h"
#include "game/tournament/screens/TournamentAllTrophiesInMonthsView.h"
#include "game/tournament/screens/TournamentGetTrophyPopup.h"
#include "game/tournament/screens/TournamentRoadAndTrophiesView.h"

#include <fmt/format.h>

#include <optional>

namespace Quorvanel::Zolto {

namespace {

// A round missing from the settings counts as 0 points, which the flow treats like a trophy
// without points: the page does not switch to the month.
int TrophyValueOf(TournamentRoundType type) {
    const auto& values = TournamentTrophiesSettings::Instance().WonRoundTypeToTrophyValue();
    const auto found = values.find(type);
    return found != values.end() ? found->second : 0;
}

// Waits for the month's animation on the trophies side, then, when the skip timer may show, points to the
// tournament's side if the player is still looking at the trophies.
Engine::Task<void> FollowTheMonthAnimation(Engine::WeakRef<TournamentRoadAndTrophiesView> content,
                                           Engine::WeakRef<TournamentAllTrophiesInMonthsView> months) {
    auto* view = months.Get();
    if (view == nullptr || !view->CurrentProgressAnimation())
        co_return;
    // Held as a local copy, so the wait does not go through the view, which may be gone before the
    // animation ends.
    const Engine::Task<void> animation = *view->CurrentProgressAnimation();
    // Only a cancellation ends the flow quietly here; other exceptions pass on to the caller.
    try {
        co_await animation;
    } catch (const Engine::OperationCanceledException&) {
        // the player left the page: nothing more to show
        co_return;
    }
    if (!TournamentManager::CanDisplaySkipTimer(TournamentRoundType::None))
        co_return;
    co_await Engine::Delay(TournamentTrophyFlow::HIGHLIGHT_DELAY_SECONDS);
    if (auto* page = content.Get();
        page != nullptr && page->Focused() && months.Get() != nullptr && months.Get()->IsFocused())
        co_await page->PlayTournamentTabHighlightAnimation();
}

// Checks before the delay, so a player who has already answered does not wait for nothing. The
// manager is fetched again afterwards, because the pointer from before the delay may no longer be
// valid.
Engine::Task<void> AskNotificationPermissionOnce() {
    NotifsManager* notifs = nullptr;
    if (!NotifsManager::TryGetInstance(notifs) || notifs->HasAuthorization() ||
        NotifsManager::GetAlreadyDonePlacements().contains(TournamentTrophyFlow::NOTIFICATION_PLACEMENT))
        co_return;
    co_await Engine::Delay(TournamentTrophyFlow::NOTIFICATION_DELAY_SECONDS);
    if (NotifsManager::TryGetInstance(notifs))
        co_await notifs->RequestAuthorizationIfNeededAndRulesApply(
            TournamentTrophyFlow::NOTIFICATION_PLACEMENT);
}

} // namespace

Common::GrantKey TournamentTrophyFlow::TrophyGrant(TournamentRoundType lastWonRoundType) {
    // The key joins the tournament id and the round's name with an underscore, so the same round
    // won in another tournament has a different key and is credited again.
    return {TROPHY_GRANTS,
            fmt::format("{0}_{1}", TournamentManager::TournamentID(), ToString(lastWonRoundType))};
}

Engine::Task<bool> TournamentTrophyFlow::RegisterTrophyFromLastWonRoundAndTryDisplayFullWinTrophyFlow(
    TournamentRoundType lastWonRoundType) {
    bool switchedToTrophies = false;
    // Once per tournament and round: a tournament whose next one could not be set up ends again at
    // the next visit, and credits nothing more.
    if (TournamentTrophiesManager::Enabled() &&
        (lastWonRoundType == TournamentRoundType::None ||
         Common::GrantRecord::TryRecord(TrophyGrant(lastWonRoundType)))) {
        TournamentTrophiesManager::CreateIfNeededAndGetCurrentMonthController()->RegisterTrophy(
            lastWonRoundType);
        if (lastWonRoundType != TournamentRoundType::None) {
            auto* popup = Common::UIManager::AddPopup<TournamentGetTrophyPopup>(
                TournamentGetTrophyPopup::TEMPLATE_PATH);
            // The popup is opened here, but its closing is awaited only if the trophy has points
            // and the page exists.
            const Engine::Task<bool> closed = popup->OpenAndWaitClose(lastWonRoundType);
            TournamentRoadAndTrophiesView* content = nullptr;
            if (TrophyValueOf(lastWonRoundType) > 0 &&
                TournamentRoadAndTrophiesView::TryGetInstance(content)) {
                // Taken before the wait, since the popup can stay open for long and the page may
                // be destroyed meanwhile.
                Engine::WeakRef<TournamentRoadAndTrophiesView> contentRef(content);
                co_await closed;
                if (auto* page = contentRef.Get()) {
                    Engine::WeakRef<TournamentAllTrophiesInMonthsView> months(
                        page->DisplayTrophiesInMonths());
                    co_await FollowTheMonthAnimation(contentRef, months);
                    // True as soon as the page has switched, even if the month had no animation to
                    // follow.
                    switchedToTrophies = true;
                }
            }
        }
    }
    co_await AskNotificationPermissionOnce();
    co_return switchedToTrophies;
}

} // namespace Quorvanel::Zolto
