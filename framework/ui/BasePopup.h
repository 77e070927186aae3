#pragma once

#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "framework/ui/AnimatedUIElement.h"

#include <optional>
#include <string>

namespace Quorvanel::Common {

// A popup above the screen: made closed by UIManager::AddPopup, opened at the next late-frame
// pass by OpenAndWaitClose, whose task completes by the popup's wait mode; a closed popup
// destroys itself.
class BasePopup : public AnimatedUIElement {
public:
    enum class PopupWaitMode { WAIT_UNTIL_CLOSING = 0, WAIT_UNTIL_CLOSED = 1, WAIT_MANUAL = 2 };

    virtual PopupWaitMode WaitMode() const { return PopupWaitMode::WAIT_UNTIL_CLOSING; }
    virtual Engine::Task<bool> OpenAndWaitClose();
    // Completes the wait (WAIT_MANUAL popups); false when it had already completed.
    bool TrySetWaitCompleted();
    const std::optional<std::string>& PopupName() const { return popupName_; }

    void LateUpdate() override;
    void OnDestroy() override;

protected:
    void OnCurrentStateUpdated() override;
    std::optional<std::string> popupName_;

private:
    Engine::TaskCompletionSource<bool> completionSource_;
    bool delayedOpen_ = false;
};

} // namespace Quorvanel::Common
