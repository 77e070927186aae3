/*
 * Sets up what must exist before the start-up runs, in one fixed order: templates, scene objects,
 * then service links. The analytics links are not made here, as they wait for their manager.
 */
#include "app/core/AppScene.h"

#include "app/core/AppHooks.h"
#include "app/core/AppTemplates.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UIFactory.h"
#include "framework/widgets/GradientBackgroundView.h"

namespace Quorvanel::Zolto {

void AppScene::Build(bool windowed) {
    // Must come first: the gradient background below is instantiated from a template registered
    // here.
    AppTemplates::RegisterAll();
    Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    Engine::UIFactory::CreateEventSystem();
    // behind every screen, for the life of the app
    Engine::Resources::Instantiate(Common::GradientBackgroundView::TEMPLATE_PATH);
    AppHooks::InstallSoundsAnalytics();
    AppHooks::InstallAdsFeedback();
    AppHooks::InstallAdsClients();
    if (windowed) {
        AppHooks::InstallSdlClipboard();
    }
}

} // namespace Quorvanel::Zolto
