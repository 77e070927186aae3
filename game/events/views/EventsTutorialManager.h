#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Quorvanel::Common {
class Highlighter;
}

namespace Quorvanel::Zolto {

// The two steps shown the first time the player opens the collective progress: the progress bar, then
// the event missions. Finishing sets the player's flag; leaving before cancels and leaves it unset.
class EventsTutorialManager : public Engine::Component {
public:
    Engine::WeakRef<Engine::SceneObject> collectiveProgressTutorial;
    Engine::WeakRef<Engine::SceneObject> eventPointsTutorial;
    Engine::WeakRef<Common::Highlighter> tutorialHighlighter;
    Engine::WeakRef<Engine::Button> tutorialNextButton;
    Engine::WeakRef<Engine::SceneObject> missionViewsGroup;
    Engine::WeakRef<Engine::SceneObject> collectiveProgressBarGroup;

    // True once the player went through both steps; cancelled when the component goes first.
    [[nodiscard]] Engine::Task<bool> Display();

    void OnDestroy() override;

private:
    void Next();
    void End();

    Engine::TaskCompletionSource<bool> taskCompletionSource_;
    Engine::Subscription nextClicked_;
};

} // namespace Quorvanel::Zolto
