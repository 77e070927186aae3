#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "game/home/screen/BaseHomeScreen.h"

namespace Quorvanel::Zolto {

// The popups a home screen opened without a target shows, one after another: pushed news, the end
// of a collective event (which replaces all the others), then at most one of the profile popup, the
// tournament unlock and the tournament or missions popups, then the flash offers and the tournament
// tooltip. The final steps (the ad consent, the pending games released, a cloud sync) always run
// last, also when a step failed or the screen went away meanwhile.
class HomeOpeningSequence {
public:
    static constexpr const char* STOPPED_MESSAGE = "Process to display ended event has been stopped";

    // `token` ends with the screen.
    [[nodiscard]] static Engine::Task<void> Run(Engine::WeakRef<BaseHomeScreen> screen,
                                                Engine::CancellationToken token);

private:
    [[nodiscard]] static Engine::Task<void> ShowDuePopups(Engine::WeakRef<BaseHomeScreen> screen,
                                                          Engine::CancellationToken token);
    // At most one popup branch; answers nothing.
    [[nodiscard]] static Engine::Task<void> ShowOneBranch(Engine::WeakRef<BaseHomeScreen> screen,
                                                          Engine::CancellationToken token);
    [[nodiscard]] static Engine::Task<void> MoveTo(Engine::WeakRef<BaseHomeScreen> screen,
                                                   BaseHomeScreen::Page page);
    static void RunFinalSteps();
};

} // namespace Quorvanel::Zolto
