#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "framework/views/TimeSpanViewUpdater.h"

namespace Quorvanel::Zolto {

// Tells the player at the end of a league match that the double-crowns period is over, with the
// time until the next one. The result is the first button pressed; a popup destroyed before any
// press answers Continue, so no caller waits forever.
class DoubleCrownsPeriodExpiredPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"DoubleCrownsPeriodExpiredPopup"};
    enum class Result { Continue = 0, Tournament = 1 };
    static void RegisterTemplate();

    Engine::WeakRef<Common::TimeSpanViewUpdater> timerUpdater;
    Engine::WeakRef<Engine::Button> continueButton;
    Engine::WeakRef<Engine::Button> tournamentButton;

    DoubleCrownsPeriodExpiredPopup* Initialize();
    // Opens the popup without waiting for the opening; completes at the first press.
    Engine::Task<Result> OpenAndWaitResult();

    void Start() override;
    void OnDestroy() override;

private:
    void Choose(Result result, const char* interaction);
    void Unsubscribe();

    Engine::TaskCompletionSource<Result> result_;
    Engine::Subscription continueSubscription_;
    Engine::Subscription tournamentSubscription_;
};

} // namespace Quorvanel::Zolto
