#pragma once

#include <functional>

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

class IncomingOrJoinOrGoToEventButtonHandler;

// The code-built event button of the home screen's main page ("EventButton"): the event's name, the time
// left with a "new" badge for a running edition, or "COMING SOON" with the time before the next one.
class EventButtonTemplate {
public:
    static constexpr const char* OBJECT_NAME = "EventButton";

    // Builds the button under `parent`; `onPlay` runs each time the player chose to play in its popup.
    static IncomingOrJoinOrGoToEventButtonHandler* Build(Engine::SceneObject* parent,
                                                         std::function<void()> onPlay);
};

} // namespace Quorvanel::Zolto
