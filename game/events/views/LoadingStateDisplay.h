#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

enum class LoadingState { None = 0, Loading = 1, LoadingFailed = 2, Loaded = 3 };

// The loading look shared by the event pages that load the running edition: one list of objects per
// state (only the current state's list is shown) and a message for loading and failure.
class LoadingStateDisplay {
public:
    static constexpr const char* LOADING_TEXT = "Displaying the event...";
    static constexpr const char* FAILED_TEXT = "Unable to display the event !\nTry again later.";
    static constexpr const char* INITIALIZED_TWICE_WARNING =
        "Trying to initialize twice. Action: ensure you call Initialize only one time";

    Engine::WeakRef<Engine::Text> loadingMessage;
    std::vector<Engine::WeakRef<Engine::SceneObject>> gameObjectsToShowWhenStateIsNone;
    std::vector<Engine::WeakRef<Engine::SceneObject>> gameObjectsToShowWhenStateIsLoading;
    std::vector<Engine::WeakRef<Engine::SceneObject>> gameObjectsToShowWhenStateIsLoadingFailed;
    std::vector<Engine::WeakRef<Engine::SceneObject>> gameObjectsToShowWhenStateIsLoaded;
    // Draws the owner's content when the state becomes Loaded.
    std::function<void()> drawLoaded;

    LoadingState State() const { return state_; }
    // A different state redraws; the same state changes nothing.
    void SetState(LoadingState state);
    bool CanBeInitialized() const {
        return state_ == LoadingState::None || state_ == LoadingState::LoadingFailed;
    }
    // False, with the warning, when an initialization is not allowed now.
    bool AcceptInitialize() const;

private:
    std::vector<Engine::WeakRef<Engine::SceneObject>>& ListOf(LoadingState state);

    LoadingState state_ = LoadingState::None;
};

} // namespace Quorvanel::Zolto
