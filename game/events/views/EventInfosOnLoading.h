#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace Engine {
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Quorvanel::Common {
class TimeSpanViewUpdater;
}

namespace Quorvanel::Zolto {

// The banner of the running event on the loading screen, drawn from the edition saved at an earlier
// run (the configuration is not loaded yet then); hidden when that edition is not running now.
class EventInfosOnLoading : public Engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "EventInfosOnLoading";

    Engine::WeakRef<Engine::Image> eventBackground;
    Engine::WeakRef<Engine::Image> eventHeader;
    Engine::WeakRef<Engine::Text> eventTimerText;
    Engine::WeakRef<Engine::Text> objectiveText;

    // The banner's look under the loading screen's object.
    static EventInfosOnLoading* Build(Engine::SceneObject* loadingScreen);

    void Start() override;

private:
    Engine::WeakRef<Common::TimeSpanViewUpdater> timeSpanViewUpdater_;
};

} // namespace Quorvanel::Zolto
