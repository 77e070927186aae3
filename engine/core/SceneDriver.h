#pragma once

namespace Engine {

// What the frame loop asks of the scene (engine/scene implements it and registers itself with
// Application::SetSceneDriver), so that engine/core knows nothing of scene objects.
class SceneDriver {
public:
    virtual ~SceneDriver() = default;

    virtual void StartAndUpdate() = 0;
    virtual void LateUpdate() = 0;
    virtual void EndOfFrame() = 0;
    virtual void ApplicationPause(bool paused) = 0;
    virtual void ApplicationFocus(bool focused) = 0;
    virtual void ApplicationQuit() = 0;
    // Destroys every object at once (ResetForTests, shutdown).
    virtual void DestroyAll() = 0;
};

} // namespace Engine
