#pragma once

#include "game/events/BaseEventButtonHandler.h"

namespace Quorvanel::Zolto {

// The event button that also announces the next edition, with a countdown to its start, once that start
// is at most DaysBeforeAnnounceIncomingEvents away; without a running or next edition it hides itself.
class IncomingOrJoinOrGoToEventButtonHandler : public BaseEventButtonHandler {
public:
    Engine::WeakRef<Engine::SceneObject> activeEventGroup;
    Engine::WeakRef<Engine::SceneObject> incomingEventGroup;
    Engine::WeakRef<Engine::Text> incomingEventTimerText;

    std::string ButtonAnalyticsID() const override { return "incomingOrJoinOrGoToEventProgressionButton"; }
    void Start() override;

private:
    void ShowIncoming();
};

} // namespace Quorvanel::Zolto
