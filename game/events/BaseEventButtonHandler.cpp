/*
 * Leads the player from another screen into the running event. Awake shows or hides the object,
 * then Start fills in the name, the badge and the timer from EventsManager and subscribes to the
 * button. A click waits for one of the two popups and, if the player chose to play there, raises
 * the play event for whoever subscribed. Both the click callback and the wait can outlast the
 * component, so they reach it only through weak references.
 */
#include "game/events/BaseEventButtonHandler.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "framework/views/TextView.h"
#include "framework/views/TimeSpanViewUpdater.h"
#include "game/events/EventPopups.h"
#include "game/events/EventsManager.h"

namespace Quorvanel::Zolto {

// Looks the button up on the owner when the reference is empty or its target is gone, and keeps
// the result in _button. Start checks the returned pointer for null before using it.
Engine::Button* BaseEventButtonHandler::Button() {
    if (!_button)
        _button = Engine::WeakRef<Engine::Button>(Owner().GetComponent<Engine::Button>());
    return _button.Get();
}

Engine::Component& BaseEventButtonHandler::TextViewOf(Engine::Text& text) {
    if (auto* view = text.Owner().GetComponent<Common::TextView>())
        return *view;
    return *text.Owner().AddComponent<Common::TextView>();
}

bool BaseEventButtonHandler::ShouldBeActive() const {
    if (!EventsManager::IsEnabledAndUnlocked() || !EventsManager::Configs())
        return false;
    return EventsManager::CurrentEventId().has_value() || EventsManager::IncomingEventStartTime().has_value();
}

void BaseEventButtonHandler::Awake() { Owner().SetActive(ShouldBeActive()); }

void BaseEventButtonHandler::Start() {
    if (Engine::Text* name = eventNameText.Get())
        Common::LocalizedText::Bind(name, EVENT_NAME_KEY, EVENT_NAME_FALLBACK);
    // This call also fills _button, which OnClick later copies directly without going through
    // Button().
    if (Engine::Button* button = Button()) {
        Engine::WeakRef<BaseEventButtonHandler> self(this);
        click_ = button->OnClick().Subscribe([self] {
            if (auto* alive = self.Get())
                alive->OnClick().Forget();
        });
    }
    if (!EventsManager::Configs())
        return;
    const auto current = EventsManager::CurrentEventId();
    if (!current)
        return;
    EventsManager::SetLastRegisteredCurrentEvent();
    if (Engine::SceneObject* badge = newImage.Get())
        badge->SetActive(!EventsManager::IsCurrentEventJoined());
    // The name and the badge are already set by now, so an edition without a known end only loses
    // its timer.
    const auto end = EventsManager::CurrentEventEndTime();
    if (!end) {
        Common::Log::Warning("We didn't find the CurrentEventEndTime for the event " + *current + ".");
        return;
    }
    if (Engine::Text* timer = currentEventTimerText.Get()) {
        // The end is copied into the callback, so the timer keeps counting down to the edition
        // seen here even if the current one changes later.
        Common::TimeSpanViewUpdater::SetupWithNiceFormat(TextViewOf(*timer), [end = *end] {
            return end - Common::DateTimeNowProvider::GetNow()().ToUniversalTime();
        });
    }
}

void BaseEventButtonHandler::OnDestroy() {
    click_ = {};
    playButtonClickedOnPopup_.Clear();
}

Engine::Task<void> BaseEventButtonHandler::OnClick() {
    Common::AnalyticsManager::TrackUIInteraction(ButtonAnalyticsID());
    // The token and both weak references are taken before the first co_await, because the
    // component may be destroyed while the popup is open. Until the check after the wait, the code
    // uses only these locals and static calls.
    const Engine::CancellationToken alive = AliveToken();
    Engine::WeakRef<BaseEventButtonHandler> self(this);
    Engine::WeakRef<Engine::Button> button = _button;
    // Disabled while the popup is open, so that a second click cannot open another one.
    if (Engine::Button* live = button.Get())
        live->SetInteractable(false);
    bool play = false;
    try {
        if (EventsManager::IsCurrentEventJoined())
            play = co_await Common::Slot<EventPopups>::Get().OpenProgression() ==
                   EventProgressionPopupResult::Play;
        else
            play = co_await Common::Slot<EventPopups>::Get().OpenOnboarding() ==
                   EventOnboardingPopupResult::JoinAndPlay;
    } catch (...) {
        // A failed popup leaves play false, and the button is still enabled again below.
        Common::Log::Exception(std::current_exception());
    }
    if (alive.IsCancellationRequested() || !self)
        co_return;
    if (Engine::Button* live = button.Get())
        live->SetInteractable(true);
    if (play)
        self->playButtonClickedOnPopup_.Invoke();
}

} // namespace Quorvanel::Zolto
