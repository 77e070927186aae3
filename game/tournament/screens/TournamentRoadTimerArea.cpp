#include "game/tournament/screens/TournamentRoadTimerArea.h"

#include "engine/scene/SceneObject.h"
#include "framework/tools/AliveTokenProvider.h"
#include "framework/tools/Log.h"
#include "game/tournament/screens/TournamentTimeline.h"
#include "game/tournament/screens/TournamentUiKit.h"

#include <cmath>

namespace Quorvanel::Zolto {

void TournamentRoadTimerArea::ResetState() {
    timingOut_ = false;
    if (auto* image = background.Get())
        image->color = TournamentUiKit::CardDark();
}

Engine::Task<void> TournamentRoadTimerArea::PlayTimoutAnimation() {
    if (!Owner().ActiveInHierarchy()) {
        Common::Log::Warning(INACTIVE_WARNING);
        co_return;
    }
    timingOut_ = true;
    Engine::WeakRef<Engine::Image> image = background;
    co_await TournamentTimeline::Ratio(
        TIME_OUT_SECONDS, Common::AliveTokenProvider::Get(this), [image](float r) {
            if (auto* i = image.Get()) {
                const float pulse = 0.5f + 0.5f * std::cos(r * 6.2831853f * 3.0f);
                i->color = Engine::Color(0.55f + 0.35f * (1 - pulse), 0.12f, 0.18f, 1.0f);
            }
        });
}

} // namespace Quorvanel::Zolto
