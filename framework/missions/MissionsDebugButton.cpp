/*
 * Builds the button that opens the missions list and handles a tester's click on it. Create puts
 * this component on the button's own object.
 */
#include "framework/missions/MissionsDebugButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/missions/MissionsListPopup.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Common {

Engine::Button* MissionsDebugButton::Create(Engine::SceneObject* parent) {
    auto* button = Engine::UIFactory::CreateButton(
        parent, OBJECT_NAME, "Missions", Engine::Color(0.2f, 0.2f, 0.3f, 1), Engine::Color::White(), 28);
    auto* rect = button->Owner().GetComponent<Engine::RectTransform>();
    // Anchor and pivot share the top left corner, so {20, -20} means 20 units in from the left and
    // 20 down from the top.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({180, 60});
    rect->SetAnchoredPosition({20, -20});
    button->Owner().AddComponent<MissionsDebugButton>();
    return button;
}

void MissionsDebugButton::OnTesterClick() {
    AnalyticsManager::TrackUIInteraction("missionsDebugButton");
    // The failure is logged with its cause nested inside and does not leave the click handler.
    try {
        MissionsListPopup::Open();
    } catch (...) {
        Log::Exception(Engine::Exception("Fail to open the missions list", std::current_exception()));
    }
}

} // namespace Quorvanel::Common
