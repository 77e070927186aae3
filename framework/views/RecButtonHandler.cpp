/*
 * Subscribes to the button on its own object and, on a click, turns analytics debugging off and
 * destroys the marked objects under all scene roots. Without a button, Start does nothing.
 */
#include "framework/views/RecButtonHandler.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/qa/IsTesterWitness.h"

namespace Quorvanel::Common {

void RecButtonHandler::Start() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        click_ = button->OnClick().Subscribe([this] { Button_OnClick(); });
}

void RecButtonHandler::Button_OnClick() {
    AnalyticsManager::SetDebugIsActive(false);
    for (Engine::SceneObject* root : Engine::Scene::Instance().RootObjects()) {
        for (auto* witness : root->GetComponentsInChildren<IsTesterWitness>(true)) {
            Engine::SceneObject::Destroy(&witness->Owner());
        }
    }
    // Comes last because the handler still running belongs to this object.
    Engine::SceneObject::Destroy(&Owner());
}

} // namespace Quorvanel::Common
