/*
 * Shows a banner for the last registered event on the loading screen, using only the saved record
 * and bundled design resources. Build creates the objects with a blank timer and no sprites; Start
 * then fills them. Without a saved event the banner hides itself. Otherwise it counts down to the
 * event's end and shows its header and background, each falling back to a default image on its
 * own.
 */
#include "game/events/views/EventInfosOnLoading.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"
#include "framework/views/TimeSpanViewUpdater.h"
#include "game/events/BaseEventButtonHandler.h"
#include "game/events/EventDesignResources.h"
#include "game/events/EventsManager.h"

namespace Quorvanel::Zolto {

namespace {

// The event's image of the type, else the default one with a warning naming what was missing.
Engine::SpritePtr BannerSprite(const std::string& name, EventSpriteType type) {
    if (Engine::SpritePtr sprite = EventDesignResources::LoadEventSprite(name, type))
        return sprite;
    const std::string suffix = ToString(type);
    Common::Log::Warning("We try to load a sprite with name " + name + "_" + suffix +
                         " from Resources folder without success. We fallback on Default_" + suffix + ".");
    return EventDesignResources::LoadDefaultSprite(type);
}

} // namespace

EventInfosOnLoading* EventInfosOnLoading::Build(Engine::SceneObject* loadingScreen) {
    Engine::SceneObject* root = Engine::UIFactory::CreateObject(OBJECT_NAME, loadingScreen);
    Engine::UIFactory::PlaceCentered(root, {0, -560}, {900, 380});
    auto* banner = root->AddComponent<EventInfosOnLoading>();
    Engine::Image* background = Engine::UIFactory::AddImage(root, Engine::Color::White(), 40);
    // Neither image takes raycasts, so the banner does not block input meant for what lies behind
    // it.
    background->raycastTarget = false;
    banner->eventBackground = Engine::WeakRef<Engine::Image>(background);
    Engine::SceneObject* header = Engine::UIFactory::CreateObject("Header", root);
    Engine::UIFactory::PlaceCentered(header, {0, 60}, {760, 200});
    Engine::Image* headerImage = Engine::UIFactory::AddImage(header, Engine::Color::White());
    headerImage->raycastTarget = false;
    banner->eventHeader = Engine::WeakRef<Engine::Image>(headerImage);
    Engine::Text* timer =
        Engine::UIFactory::CreateLabel(root, "Timer", "", 44, Engine::Color::White(), {0, -120}, {700, 70},
                                       Engine::TextAnchor::MiddleCenter, true);
    banner->eventTimerText = Engine::WeakRef<Engine::Text>(timer);
    return banner;
}

void EventInfosOnLoading::Start() {
    EventConfig saved;
    // With no saved event the whole object is switched off, and neither the timer nor the images
    // are set up.
    if (!EventsManager::TryGetLastRegisteredCurrentEvent(saved)) {
        Owner().SetActive(false);
        return;
    }
    // The end date is worked out once and copied into the countdown below. Both times are in UTC,
    // so the device's time zone does not shift the difference.
    const Common::DateTime end =
        saved.CurrentOrNextEndDate(Common::DateTimeNowProvider::GetNow()().ToUniversalTime());
    if (auto* timer = eventTimerText.Get()) {
        timeSpanViewUpdater_ =
            Engine::WeakRef<Common::TimeSpanViewUpdater>(Common::TimeSpanViewUpdater::SetupWithNiceFormat(
                BaseEventButtonHandler::TextViewOf(*timer),
                [end] { return end - Common::DateTimeNowProvider::GetNow()().ToUniversalTime(); }));
        // Refreshes once right away, so the blank label gets its text without waiting for the
        // updater's own next refresh.
        if (auto* updater = timeSpanViewUpdater_.Get())
            updater->UpdateTimeSpanView();
    }
    // The resource name is what follows the first underscore: "12_Winter" gives "Winter",
    // "12_Winter_Big" gives "Winter_Big", and an id without an underscore is used whole.
    const size_t underscore = saved.Id.find('_');
    const std::string name = underscore == std::string::npos ? saved.Id : saved.Id.substr(underscore + 1);
    // The saved record is a file the player can edit: only a safe id names a resource.
    const std::string checked = EventDesignResources::IsSafeId(name) ? name : std::string("Default");
    if (auto* header = eventHeader.Get())
        header->sprite = BannerSprite(checked, EventSpriteType::Header);
    if (auto* background = eventBackground.Get())
        background->sprite = BannerSprite(checked, EventSpriteType::Background);
}

} // namespace Quorvanel::Zolto
