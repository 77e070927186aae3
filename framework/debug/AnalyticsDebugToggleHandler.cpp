#include "framework/debug/AnalyticsDebugToggleHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "framework/analytics/AnalyticsManager.h"

namespace Quorvanel::Common {

void AnalyticsDebugToggleHandler::Start() {
    auto* toggle = GetComponent<Engine::Toggle>();
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(AnalyticsManager::DebugIsActive());
    subscription_ = toggle->onValueChanged.Subscribe([](bool on) { AnalyticsManager::SetDebugIsActive(on); });
    bound_ = true;
}

void AnalyticsDebugToggleHandler::OnDestroy() {
    if (!bound_) return;
    bound_ = false;
    if (auto* toggle = GetComponent<Engine::Toggle>()) toggle->onValueChanged.Unsubscribe(subscription_);
}

} // namespace Quorvanel::Common
