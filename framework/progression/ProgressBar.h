#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"

#include <functional>

namespace Quorvanel::Common {

class Sound;

// A filled image showing a progress between 0 and 1, set at once or animated through several full fills.
class ProgressBar : public Engine::Component {
public:
    Engine::Image* bar = nullptr;
    // The fill that shows progress 0; progress 1 is a full fill.
    float startRatio = 0.0F;

    float GetProgress() const;
    // Shown at the end of the frame, or at the first frame the bar is active again.
    void SetProgress(float progress);
    // Does nothing (no callback either) while the image's object is inactive.
    void SetProgressAnimated(float fromProgress, float toProgress, float animDuration, int nCompletion = 0,
                             float startDelay = 0.0F, const Sound* sound = nullptr,
                             std::function<void()> onComplete = {},
                             std::function<void(int)> onStepComplete = {});

    void LateUpdate() override;

private:
    void Show(float progress);
    static Engine::Task<void> Animate(Engine::WeakRef<ProgressBar> self, float fromProgress, float toProgress,
                                      float animDuration, int nCompletion, float startDelay,
                                      const Sound* sound, std::function<void()> onComplete,
                                      std::function<void(int)> onStepComplete,
                                      Engine::CancellationToken token);

    bool setOnUpdate_ = false;
    float setProgress_ = 0.0F;
};

} // namespace Quorvanel::Common
