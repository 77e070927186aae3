/*
 * Chooses at Start between showing the running edition, announcing the next one and hiding the
 * button altogether. A running edition wins: the next one is looked up only when none is current.
 */
#include "game/events/IncomingOrJoinOrGoToEventButtonHandler.h"

#include "framework/timing/DateTimeNowProvider.h"
#include "framework/views/TimeSpanViewUpdater.h"
#include "game/events/EventsManager.h"

namespace Quorvanel::Zolto {

namespace {
void SetActive(const Engine::WeakRef<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* live = object.Get())
        live->SetActive(active);
}
} // namespace

void IncomingOrJoinOrGoToEventButtonHandler::Start() {
    BaseEventButtonHandler::Start();
    if (EventsManager::Configs() && EventsManager::CurrentEventId()) {
        SetActive(activeEventGroup, true);
        SetActive(incomingEventGroup, false);
        return;
    }
    SetActive(activeEventGroup, false);
    ShowIncoming();
}

void IncomingOrJoinOrGoToEventButtonHandler::ShowIncoming() {
    const auto start = EventsManager::Configs() ? EventsManager::IncomingEventStartTime() : std::nullopt;
    if (!start) {
        Owner().SetActive(false);
        return;
    }
    // Reads the clock at each call, so the same function serves the announce test here and the
    // countdown text.
    auto timeLeft = [start = *start] {
        return start - Common::DateTimeNowProvider::GetNow()().ToUniversalTime();
    };
    // With a limit of 7, exactly 7 days left is announced and 8 is not; the button's own object
    // then stays active with both groups off.
    const bool announced = timeLeft().TotalDays() <= EventsManager::DaysBeforeAnnounceIncomingEvents();
    SetActive(incomingEventGroup, announced);
    if (!announced)
        return;
    if (Engine::Text* timer = incomingEventTimerText.Get())
        Common::TimeSpanViewUpdater::SetupWithNiceFormat(BaseEventButtonHandler::TextViewOf(*timer),
                                                         timeLeft);
}

} // namespace Quorvanel::Zolto
