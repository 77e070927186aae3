#pragma once

#include "engine/scene/WeakRef.h"

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

// While it lives, a transparent full-size touch target above every screen and popup present when it
// was made swallows every touch on the UI (popups made later lie above it). Move-only; destroying or
// disposing it removes the blocker.
class InputBlockerForCurrentUI {
public:
    static constexpr const char* OBJECT_NAME = "InputBlockerForCurrentUI";

    // Throws Engine::InvalidOperationException before the UI root exists.
    InputBlockerForCurrentUI();
    ~InputBlockerForCurrentUI();
    InputBlockerForCurrentUI(InputBlockerForCurrentUI&& other) noexcept;
    InputBlockerForCurrentUI& operator=(InputBlockerForCurrentUI&& other) noexcept;
    InputBlockerForCurrentUI(const InputBlockerForCurrentUI&) = delete;
    InputBlockerForCurrentUI& operator=(const InputBlockerForCurrentUI&) = delete;

    // A second call does nothing.
    void Dispose();

private:
    Engine::WeakRef<Engine::SceneObject> blocker_;
};

} // namespace Quorvanel::Zolto
