#include "framework/debug/AnalyticsDebugToggleHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "framework/analytics/AnalyticsManager.h"

namespace Quorvanel::Common {

void AnalyticsDebugToggleHandler::Start() {
    auto* toggle = GetComponent<Engine::Toggle>();
    if (!toggle)
        return;
    toggle->SetIsOnWithoutNotify(AnalyticsManager::DebugIsActive());
    subscription_ =
        toggle->OnValueChanged().Subscribe([](bool on) { AnalyticsManager::SetDebugIsActive(on); });
}

} // namespace Quorvanel::Common
