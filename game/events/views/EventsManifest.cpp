#include "game/events/views/EventsManifest.h"

#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "game/app/LoadStepKeys.h"
#include "game/events/EventButtonTemplate.h"
#include "game/events/EventsManager.h"
#include "game/events/JoinedEventCheatPopup.h"
#include "game/events/views/EventViews.h"
#include "game/home/screen/HomePageContents.h"

namespace Quorvanel::Zolto {

namespace {

// The event button stands on the main page; its play button is the page's own Play button.
void InstallEventButton() {
    HomePageContents::InstallMainPageWidget(
        EventButtonTemplate::OBJECT_NAME, [](Engine::SceneObject* page, Engine::Button* play) {
            EventButtonTemplate::Build(page, [play = Engine::WeakRef<Engine::Button>(play)] {
                if (Engine::Button* live = play.Get())
                    live->Press();
            });
        });
}

} // namespace

Common::FeatureManifest EventsManifest::Build() {
    using namespace LoadSteps;
    return {
        .name = "EventsManifest",
        .loadSteps = {{EVENTS, [] { return EventsManager::LoadStep(); }, {REMOTE_CONFIG}}},
        .registerTemplates =
            [] {
                JoinedEventCheatPopup::RegisterTemplate();
                EventViews::RegisterAll();
                InstallEventButton();
            },
    };
}

} // namespace Quorvanel::Zolto
