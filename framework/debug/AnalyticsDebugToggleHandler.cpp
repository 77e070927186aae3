#include "framework/debug/AnalyticsDebugToggleHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/qa/QA.h"

namespace Quorvanel::Common {

void AnalyticsDebugToggleHandler::Start() {
    auto* toggle = GetComponent<Engine::Toggle>();
    if (!toggle)
        return;
    toggle->SetIsOnWithoutNotify(AnalyticsManager::DebugIsActive());
    // the switch is a testers' tool: for anyone else the toggle goes back
    subscription_ = toggle->OnValueChanged().Subscribe([toggle](bool on) {
        if (QA::AllowsTesterTool("AnalyticsDebugToggleHandler"))
            AnalyticsManager::SetDebugIsActive(on);
        else
            toggle->SetIsOnWithoutNotify(AnalyticsManager::DebugIsActive());
    });
}

} // namespace Quorvanel::Common
