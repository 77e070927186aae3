/*
 * Flashes the background red for 1.2 seconds and lets a caller await the end. PlayTimoutAnimation
 * creates the completion source and Update drives the colour for as long as that source exists. A
 * restart, a reset, disabling, destruction and the end of the time all finish through Finish.
 */
#include "game/tournament/screens/TournamentRoadTimerArea.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"
#include "game/tournament/screens/TournamentUiKit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quorvanel::Zolto {

void TournamentRoadTimerArea::ResetState() {
    Finish();
    if (auto* image = background.Get())
        image->color = TournamentUiKit::CardDark();
}

Engine::Task<void> TournamentRoadTimerArea::PlayTimoutAnimation() {
    if (!Owner().ActiveInHierarchy()) {
        Common::Log::Warning(INACTIVE_WARNING);
        return Engine::Task<void>::CompletedTask();
    }
    Finish();
    completion_ = std::make_shared<Engine::TaskCompletionSource<void>>();
    elapsed_ = 0;
    return completion_->Task();
}

void TournamentRoadTimerArea::Update() {
    if (completion_ == nullptr)
        return;
    elapsed_ += Engine::Application::Instance().DeltaTime();
    const float ratio = static_cast<float>(std::min(elapsed_ / TIME_OUT_SECONDS, 1.0));
    if (auto* image = background.Get()) {
        // Three full waves over the flash: red starts at 0.55, first peaks at 0.90 when ratio is
        // 1/6, and is back at 0.55 at the end.
        const float pulse = 0.5f + 0.5f * std::cos(ratio * 6.2831853f * 3.0f);
        image->color = Engine::Color(0.55f + 0.35f * (1 - pulse), 0.12f, 0.18f, 1.0f);
    }
    if (ratio >= 1.0f)
        Finish();
}

// Empties the field before completing it, so a waiter that resumes at once finds no flash running;
// a second call does nothing.
void TournamentRoadTimerArea::Finish() {
    if (auto completion = std::exchange(completion_, nullptr))
        completion->TrySetResult();
}

void TournamentRoadTimerArea::OnDisable() { Finish(); }

void TournamentRoadTimerArea::OnDestroy() { Finish(); }

} // namespace Quorvanel::Zolto
