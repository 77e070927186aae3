#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/timing/Range.h"

#include <optional>

namespace Quorvanel::Zolto {

// The month's progress inside one threshold's span: a fill growing from the left and the label
// "{progress in the span}/{span}". Moves flash the fill's glow from full to none.
class TrophiesProgressBar : public Engine::Component {
public:
    static constexpr double ANIMATION_SECONDS = 0.2;

    Engine::WeakRef<Engine::RectTransform> fill;
    Engine::WeakRef<Engine::Image> barEffect;
    Engine::WeakRef<Engine::Text> progressText;

    Common::Range ProgressRange() const { return progressRange_; }
    int CurrentProgress() const { return currentProgress_; }
    // The share of the span drawn, 0 to 1 (0 for an empty span).
    float Ratio() const;

    void SetRangeAndCurrentProgress(Common::Range range, int currentProgress);
    // Sets the progress and redraws, without animation (the particles move the bar this way).
    void SetCurrentProgress(int currentProgress);
    // Moves to the progress over ANIMATION_SECONDS, replacing a running move.
    [[nodiscard]] Engine::Task<void> SetCurrentProgressWithAnim(int currentProgress);
    void UpdateView();

    void OnDestroy() override { KillTween(); }

private:
    void KillTween();

    Common::Range progressRange_{0, 1};
    int currentProgress_ = 0;
    std::optional<Engine::CancellationTokenSource> tween_;
};

} // namespace Quorvanel::Zolto
