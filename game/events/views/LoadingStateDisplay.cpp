/*
 * Switches a page between its loading states by hiding the objects of every state and then showing
 * those of the new one. It also sets the message for loading and failure, and calls the owner's
 * draw callback on success.
 */
#include "game/events/views/LoadingStateDisplay.h"

#include "engine/scene/SceneObject.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

std::vector<Engine::WeakRef<Engine::SceneObject>>& LoadingStateDisplay::ListOf(LoadingState state) {
    switch (state) {
        case LoadingState::Loading:
            return gameObjectsToShowWhenStateIsLoading;
        case LoadingState::LoadingFailed:
            return gameObjectsToShowWhenStateIsLoadingFailed;
        case LoadingState::Loaded:
            return gameObjectsToShowWhenStateIsLoaded;
        case LoadingState::None:
            break;
    }
    // None leaves the switch and ends here, which also gives a value outside the enum a valid
    // list.
    return gameObjectsToShowWhenStateIsNone;
}

void LoadingStateDisplay::SetState(LoadingState state) {
    if (state == state_)
        return;
    // Stored before anything is drawn, so drawLoaded already reads Loaded from State, and setting
    // Loaded again from inside it returns at once.
    state_ = state;
    for (LoadingState each :
         {LoadingState::None, LoadingState::Loading, LoadingState::LoadingFailed, LoadingState::Loaded})
        for (auto& object : ListOf(each))
            if (auto* shown = object.Get())
                shown->SetActive(false);
    // Showing comes after all the hiding because an object may stand in several lists. One listed
    // for both Loading and LoadingFailed is hidden and shown again when loading fails, and so
    // stays visible.
    for (auto& object : ListOf(state))
        if (auto* shown = object.Get())
            shown->SetActive(true);
    if (state == LoadingState::Loading)
        Common::LocalizedText::Bind(loadingMessage.Get(), "Events/Loading", LOADING_TEXT);
    else if (state == LoadingState::LoadingFailed)
        Common::LocalizedText::Bind(loadingMessage.Get(), "Events/LoadingFailed", FAILED_TEXT);
    else if (state == LoadingState::Loaded && drawLoaded)
        drawLoaded();
}

bool LoadingStateDisplay::AcceptInitialize() const {
    // A first start and a retry after failure pass; Loading and Loaded are refused. The state
    // isn't changed here, so a second call is refused only once the caller has set Loading.
    if (CanBeInitialized())
        return true;
    Common::Log::Warning(INITIALIZED_TWICE_WARNING);
    return false;
}

} // namespace Quorvanel::Zolto
