#pragma once

#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Sprite.h"
#include "framework/ui/AnimatedUIElement.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// The one current screen under the UI root. Closing it completes its close task on Closing or on
// Closed (by its wait mode) and destroys it once Closed.
class BaseScreen : public AnimatedUIElement {
public:
    enum class WaitMode { WAIT_UNTIL_CLOSING = 0, WAIT_UNTIL_CLOSED = 1 };

    WaitMode waitMode = WaitMode::WAIT_UNTIL_CLOSING;
    std::vector<Engine::WeakRef<Engine::SceneObject>> disabledOnCapture;

    using AnimatedUIElement::Close;
    // Targets Closed; the task completes by the wait mode.
    Engine::Task<bool> Close();
    virtual Engine::Task<void> InitializeAsync();
    virtual std::optional<std::string> GetCustomScreenName() const { return std::nullopt; }
    // Lays a captured (optionally blurred and darkened) image of the screen over it and hides
    // disabledOnCapture.
    Engine::Task<bool> Capture(bool doBlur, bool doDarken);

    bool IsInitialized() const { return isInitialized_; }
    const std::shared_ptr<Engine::Texture2D>& CaptureTexture() const { return captureTexture_; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    void OnCurrentStateUpdated() override;
    bool isInitialized_ = false;

private:
    Engine::Task<void> CaptureRoutine(bool doBlur, bool doDarken, Engine::CancellationToken token);

    Engine::TaskCompletionSource<bool> completionSource_;
    Engine::TaskCompletionSource<bool> captureSource_;
    bool ignoreClosedStateChange_ = true;
    bool captureStarted_ = false;
    std::shared_ptr<Engine::Texture2D> captureTexture_;
};

} // namespace Quorvanel::Common
