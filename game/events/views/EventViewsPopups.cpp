/*
 * Opens the event popups through the UI manager and hands back what the player chose. Each call
 * first creates its popup from the registered template, then suspends until that popup reports its
 * result or closes. A popup that can't be created is logged and answered as if the player had
 * closed it, so callers need no separate failure path.
 */
#include "game/events/views/EventViewsPopups.h"

#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/events/views/EventEndedPopup.h"
#include "game/events/views/EventOnboardingPopup.h"
#include "game/events/views/EventProgressionPopup.h"

namespace Quorvanel::Zolto {

Engine::Task<EventProgressionPopupResult> EventViewsPopups::OpenProgression() {
    EventProgressionPopup* popup = nullptr;
    try {
        popup = Common::UIManager::AddPopup<EventProgressionPopup>(EventProgressionPopup::TEMPLATE_PATH);
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
        co_return EventProgressionPopupResult::Close;
    }
    // The wait stands outside the try block: an exception raised while the popup is open reaches
    // the awaiting caller instead of turning into Close.
    co_return co_await popup->OpenAndWaitResult();
}

Engine::Task<EventOnboardingPopupResult> EventViewsPopups::OpenOnboarding() {
    EventOnboardingPopup* popup = nullptr;
    try {
        popup = Common::UIManager::AddPopup<EventOnboardingPopup>(EventOnboardingPopup::TEMPLATE_PATH);
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
        co_return EventOnboardingPopupResult::Close;
    }
    co_return co_await popup->OpenAndWaitResult();
}

Engine::Task<void> EventViewsPopups::OpenEnded(CurrentEventInformation endedEvent,
                                               EventPreviousSeenProgressionSave previousSeenProgression) {
    EventEndedPopup* popup = nullptr;
    try {
        popup = Common::UIManager::AddPopup<EventEndedPopup>(EventEndedPopup::TEMPLATE_PATH);
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
        // With no result to return, a failed creation looks to the caller like an ended popup that
        // was already closed.
        co_return;
    }
    co_await popup->OpenAndWaitClose(endedEvent, previousSeenProgression);
}

} // namespace Quorvanel::Zolto
