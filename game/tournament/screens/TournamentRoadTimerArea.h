#pragma once

#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"

#include <memory>

namespace Quorvanel::Zolto {

// The countdown block of the start button, with the red flash the road plays when a round is lost on time.
class TournamentRoadTimerArea : public Engine::Component {
public:
    static constexpr double TIME_OUT_SECONDS = 1.2;
    static constexpr const char* INACTIVE_WARNING =
        "Cannot play animator on an inactive object. Action: ensure the object is enable before calling "
        "PlayTimoutAnimation";

    Engine::WeakRef<Engine::Image> background;

    bool IsTimingOut() const { return completion_ != nullptr; }
    void ResetState();
    // Completes when the flash has played; at once, with a warning, on a hidden area; at once when the area
    // goes away, so no caller waits forever.
    [[nodiscard]] Engine::Task<void> PlayTimoutAnimation();

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Finish();

    std::shared_ptr<Engine::TaskCompletionSource<void>> completion_;
    double elapsed_ = 0;
};

} // namespace Quorvanel::Zolto
