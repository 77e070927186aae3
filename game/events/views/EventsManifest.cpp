/*
 * Describes the events feature to the framework as data: a load step, a callback that registers
 * templates and the home page's event button, and the testers' tools. Building the manifest runs
 * none of these callbacks; they wait in the returned value until they are invoked.
 */
#include "game/events/views/EventsManifest.h"

#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "game/app/LoadStepKeys.h"
#include "game/events/EventAddPointsButtonHandler.h"
#include "game/events/EventButtonTemplate.h"
#include "game/events/EventGetInformationButtonHandler.h"
#include "game/events/EventsManager.h"
#include "game/events/ForceMarkEventAsPreviouslyJoinedButtonHandler.h"
#include "game/events/JoinedEventCheatPopup.h"
#include "game/events/views/EventViews.h"
#include "game/home/screen/HomePageContents.h"
#include "game/home/screen/PlayOnlineButtonHandler.h"

namespace Quorvanel::Zolto {

namespace {

// The event button stands on the main page; the play of its popup opens a match as the page's own Play
// button does, with no interaction of that button recorded.
void InstallEventButton() {
    // What is installed here is a builder; the event button itself is made when the builder is
    // called with a page and that page's Play button.
    HomePageContents::InstallMainPageWidget(
        EventButtonTemplate::OBJECT_NAME, [](Engine::SceneObject* page, Engine::Button* play) {
            // The callback is kept by the event button and may run long after this builder
            // returns, so it holds the Play button weakly. If that button is gone by then, or
            // carries no PlayOnlineButtonHandler, the press opens nothing. The task of
            // OpenGameScreen is let go with Forget, as nothing here waits for the match screen.
            EventButtonTemplate::Build(page, [play = Engine::WeakRef<Engine::Button>(play)] {
                if (Engine::Button* live = play.Get())
                    if (auto* handler = live->Owner().GetComponent<PlayOnlineButtonHandler>())
                        handler->OpenGameScreen().Forget();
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
                // Registered on its own because EventViews::RegisterAll doesn't cover the testers'
                // popup.
                JoinedEventCheatPopup::RegisterTemplate();
                EventViews::RegisterAll();
                InstallEventButton();
            },
        .testerTools =
            {
                Common::TesterTool::Of<EventAddPointsButtonHandler>("EventPointsButton", "Event: add points",
                                                                    "Event"),
                Common::TesterTool::Of<EventGetInformationButtonHandler>("EventInformationButton",
                                                                         "Event: information", "Event"),
                Common::TesterTool::Of<ForceMarkEventAsPreviouslyJoinedButtonHandler>(
                    "EventJoinedButton", "Event: mark joined", "Event"),
            },
    };
}

} // namespace Quorvanel::Zolto
