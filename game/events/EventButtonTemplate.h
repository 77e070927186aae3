#pragma once

#include <functional>

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

class BaseEventButtonHandler;
class IncomingOrJoinOrGoToEventButtonHandler;

// The code-built event button ("EventButton"): the event's name, the time left with a "new" badge for a
// running edition, or "COMING SOON" with the time before the next one. Placed near the bottom centre of
// its parent; a caller may move it.
class EventButtonTemplate {
public:
    static constexpr const char* OBJECT_NAME = "EventButton";

    // The home screen's button, which also announces the next edition. `onPlay` runs each time the player
    // chose to play in its popup.
    static IncomingOrJoinOrGoToEventButtonHandler* Build(Engine::SceneObject* parent,
                                                         std::function<void()> onPlay);
    // The button of the end-of-match popups, shown only while an edition runs.
    static BaseEventButtonHandler* BuildForRunningEdition(Engine::SceneObject* parent,
                                                          std::function<void()> onPlay);

private:
    template <class Handler>
    static Handler* BuildWith(Engine::SceneObject* parent, std::function<void()> onPlay);
};

} // namespace Quorvanel::Zolto
