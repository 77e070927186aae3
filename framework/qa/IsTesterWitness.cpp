/*
 * Hides its object at start, then polls the tester detection and sets the object's visibility from
 * the result.
 */
#include "framework/qa/IsTesterWitness.h"

#include "engine/core/CancellationToken.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "framework/qa/QA.h"
#include "framework/tools/ApplicationPlayToken.h"

namespace Quorvanel::Common {

void IsTesterWitness::Start() {
    Owner().SetActive(false);
    ShowWhenKnown().Forget();
}

Engine::Task<void> IsTesterWitness::ShowWhenKnown() {
    Engine::WeakRef<IsTesterWitness> self(this);
    // The wait ends with the play session or with this component, whichever goes first.
    auto token =
        Engine::CancellationTokenSource::CreateLinked({ApplicationPlayToken::Token(), AliveToken()}).Token();
    while (QA::GetInitializationState() != InitializationState::Initialized) {
        // Unscaled time keeps the polling going while the game clock is paused.
        co_await Engine::Delay(POLL_SECONDS, token, Engine::TimeKind::Unscaled);
    }
    if (auto* witness = self.Get())
        witness->Owner().SetActive(QA::IsTester());
}

} // namespace Quorvanel::Common
