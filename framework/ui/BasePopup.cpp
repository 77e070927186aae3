#include "framework/ui/BasePopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"
#include "framework/ui/RuntimeTypeName.h"
#include "framework/ui/UIAnalyticsHooks.h"

namespace Quorvanel::Common {

Engine::Task<bool> BasePopup::OpenAndWaitClose() {
    delayedOpen_ = true;
    return completionSource_.Task();
}

bool BasePopup::TrySetWaitCompleted() { return completionSource_.TrySetResult(true); }

void BasePopup::LateUpdate() {
    if (!delayedOpen_)
        return;
    delayedOpen_ = false;
    Open();
}

void BasePopup::OnCurrentStateUpdated() {
    AnimatedUIElement::OnCurrentStateUpdated();
    switch (CurrentState()) {
        case UIState::Closing:
            if (WaitMode() == PopupWaitMode::WAIT_UNTIL_CLOSING)
                completionSource_.TrySetResult(true);
            break;
        case UIState::Opened:
            if (UIAnalyticsHooks::TrackPopupOpen)
                UIAnalyticsHooks::TrackPopupOpen(RuntimeTypeNameOf(*this), popupName_);
            break;
        case UIState::Closed:
            if (delayedOpen_)
                break; // the report of the immediate close made by AddPopup
            // Whatever the wait mode, a closed popup ends its caller's wait: a popup closed without
            // animation never reports Closing, and its caller must not wait forever.
            completionSource_.TrySetResult(true);
            Engine::SceneObject::Destroy(&Owner());
            Engine::Resources::UnloadUnusedAssets();
            break;
        case UIState::Opening:
            break;
    }
}

void BasePopup::OnDestroy() {
    // a popup destroyed with its parent (the screen, the root) ends its caller's wait too
    completionSource_.TrySetResult(true);
    Log::Info("Destroyed " + RuntimeTypeNameOf(*this));
}

} // namespace Quorvanel::Common
