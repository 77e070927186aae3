/*
 * Fades an image from full to no alpha as a coroutine that nobody waits for. The alive token ties
 * the fade to this component, and the image is held weakly because it can disappear first.
 */
#include "game/tournament/screens/TournamentMatchupProgressBarLighting.h"

#include "engine/core/Exceptions.h"
#include "framework/tools/AliveTokenProvider.h"
#include "game/tournament/screens/TournamentTimeline.h"

namespace Quorvanel::Zolto {

void TournamentMatchupProgressBarLighting::PlayWinnerChangeAnimation() {
    // Counted before the image is checked, so the count is right without one too.
    ++flashes_;
    Engine::WeakRef<Engine::Image> image = flash;
    if (image.Get() == nullptr)
        return;
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine. Captures would dangle, since the lambda object is gone once this statement ends.
    [](Engine::WeakRef<Engine::Image> target, Engine::CancellationToken token) -> Engine::Task<void> {
        try {
            co_await TournamentTimeline::Ratio(0.5, token, [&](float r) {
                // At a ratio of 0.25 the alpha is 0.75.
                if (auto* i = target.Get())
                    i->SetAlpha(1.0f - r);
            });
        } catch (const Engine::OperationCanceledException&) {
        }
    }(image, Common::AliveTokenProvider::Get(this))
                                                                                      .Forget();
}

} // namespace Quorvanel::Zolto
