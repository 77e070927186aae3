#pragma once

#include "engine/core/Task.h"
#include "framework/qa/TesterButtonHandler.h"

namespace Quorvanel::Common {

// A tester's button that opens the life-cycle popup on the current record and makes the validated record the
// current one (saved with the store's next save). On a player's device the click is refused. A failure (the
// life-cycle tracking not initialised yet) ends the handler with nothing changed and reaches the error log.
class UserLifeCycleCheatButtonHandler : public TesterButtonHandler {
protected:
    void OnTesterClick() override;
    std::string ToolName() const override { return "UserLifeCycleCheatButtonHandler"; }

private:
    static Engine::Task<void> EditCurrentLifeCycle();
};

} // namespace Quorvanel::Common
