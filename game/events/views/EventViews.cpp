/*
 * Registers the builders behind the event screens' templates, then puts the real popups in the
 * EventPopups slot and installs the mission toast design. The popups look up their templates by
 * path when they are opened, so these registrations have to be in place before the first event
 * popup is asked for.
 */
#include "game/events/views/EventViews.h"

#include "engine/resources/Resources.h"
#include "framework/tools/Slot.h"
#include "framework/ui/LoadingScreen.h"
#include "framework/ui/UITemplates.h"
#include "game/events/views/EventEndedCloseConfirmationPopup.h"
#include "game/events/views/EventEndedPopup.h"
#include "game/events/views/EventInfosOnLoading.h"
#include "game/events/views/EventMissionToastDesign.h"
#include "game/events/views/EventOnboardingPopup.h"
#include "game/events/views/EventProgressionPopup.h"
#include "game/events/views/EventViewTemplates.h"
#include "game/events/views/EventViewsPopups.h"
#include "game/events/views/FailToJoinEventFeedback.h"

#include <memory>

namespace Quorvanel::Zolto {

void EventViews::RegisterAll() {
    EventViewTemplates::RegisterParts();
    EventProgressionPopup::RegisterTemplate();
    EventOnboardingPopup::RegisterTemplate();
    EventEndedPopup::RegisterTemplate();
    EventEndedCloseConfirmationPopup::RegisterTemplate();
    FailToJoinEventFeedback::RegisterTemplate();
    // The loading screen carries the banner of the running event.
    Engine::Resources::RegisterTemplate(
        Common::LoadingScreen::TEMPLATE_PATH, [](Engine::SceneObject* parent) {
            // The banner is built onto the finished loading screen, so the screen comes first, and
            // it stays the root that the template returns.
            Engine::SceneObject* screen = Common::UITemplates::BuildLoadingScreen(parent);
            EventInfosOnLoading::Build(screen);
            return screen;
        });
    // The slot holds a shared instance, and code that knows just the EventPopups interface reaches
    // the real popups through it.
    Common::Slot<EventPopups>::Fill(std::make_shared<EventViewsPopups>());
    EventMissionToastDesign::Install();
}

} // namespace Quorvanel::Zolto
