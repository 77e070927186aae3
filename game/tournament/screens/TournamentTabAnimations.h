#pragma once

#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"

#include <optional>

namespace Quorvanel::Zolto {

// The glow that draws the player's eye to the tournament's side of the page's switch. It plays frame by
// frame; a reset or the end of the component completes a waiting caller at once.
class TournamentTabAnimations : public Engine::Component {
public:
    static constexpr double HIGHLIGHT_SECONDS = 1.2;

    Engine::WeakRef<Engine::Image> highlight;

    bool IsHighlighting() const { return completion_.has_value(); }
    // Back to the idle look, stopping a running highlight.
    void ResetState();
    // Completes when the highlight has played (or was reset).
    [[nodiscard]] Engine::Task<void> PlayHighlightAnimation();

    void Update() override;
    void OnDestroy() override { ResetState(); }

private:
    void Complete();
    void SetGlow(float alpha);

    double elapsed_ = 0;
    std::optional<Engine::TaskCompletionSource<void>> completion_;
};

} // namespace Quorvanel::Zolto
