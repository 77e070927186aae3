/*
 * Builds the event button in code: a panel with an icon, a name and two groups, one for a running
 * edition and one for the next. Both public builders share BuildWith and differ only in the
 * handler type. The objects are created first, then the handler is added and given references to
 * them, and lastly the caller's play callback is connected. After that the handler decides what is
 * visible.
 */
#include "game/events/EventButtonTemplate.h"

#include "engine/core/Subscription.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/events/IncomingOrJoinOrGoToEventButtonHandler.h"
#include "game/events/JoinOrGoToEventButtonHandler.h"
#include "game/events/UpdateImageSpriteWithEventDesign.h"

#include <type_traits>

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;

const Color PANEL(0.11f, 0.16f, 0.36f, 1.0f);
const Color PALE(0.82f, 0.87f, 1.0f, 1.0f);
const Color BADGE(0.9f, 0.2f, 0.3f, 1.0f);

// Keeps the button's play signal connected to the screen for the button's life.
class EventButtonPlayRelay final : public Engine::Component {
public:
    // Held by a component on the button's own object, so the subscription is dropped together with
    // the button.
    Engine::Subscription subscription;
};

// Creates a text as a child of parent and places its box by centre and size; the returned pointer
// lets the caller hand the text to the handler.
Engine::Text* Label(SceneObject* parent, const char* name, const char* text, float size, glm::vec2 centre,
                    glm::vec2 box, Color color = Color::White()) {
    Engine::Text* label = UIFactory::AddText(parent, name, text, size, color);
    UIFactory::PlaceCentered(label, centre, box);
    return label;
}

// Stretched over the parent, so children use the same centre-based coordinates as the button's
// direct children, and one SetActive call switches them all.
SceneObject* Group(SceneObject* parent, const char* name) { return UIFactory::CreateStretched(name, parent); }

} // namespace

IncomingOrJoinOrGoToEventButtonHandler* EventButtonTemplate::Build(SceneObject* parent,
                                                                   std::function<void()> onPlay) {
    return BuildWith<IncomingOrJoinOrGoToEventButtonHandler>(parent, std::move(onPlay));
}

BaseEventButtonHandler* EventButtonTemplate::BuildForRunningEdition(SceneObject* parent,
                                                                    std::function<void()> onPlay) {
    return BuildWith<JoinOrGoToEventButtonHandler>(parent, std::move(onPlay));
}

template <class Handler>
Handler* EventButtonTemplate::BuildWith(SceneObject* parent, std::function<void()> onPlay) {
    SceneObject* object = UIFactory::CreateObject(OBJECT_NAME, parent);
    auto* rect = object->GetComponent<Engine::RectTransform>();
    // Both anchors are the same point, so the size set next is the button's full size and does not
    // grow with the parent.
    rect->SetAnchors({0.5f, 0.06f}, {0.5f, 0.06f});
    rect->SetSizeDelta({560, 130});
    UIFactory::AddImage(object, PANEL, 40);
    object->AddComponent<Engine::Button>();

    SceneObject* icon = UIFactory::CreateObject("Icon", object);
    // The icon spans -258 to -162 horizontally, and the name, centred at 40 and 380 wide, starts
    // at -150, so the two do not overlap.
    UIFactory::PlaceCentered(UIFactory::AddImage(icon, Color::White()), {-210, 0}, {96, 96});
    icon->GetComponent<Engine::Image>()->preserveAspect = true;
    icon->AddComponent<UpdateImageSpriteWithEventDesign>()->eventSpriteType = EventSpriteType::Icon;

    // The text is a placeholder until the handler's Start binds the localized name.
    Engine::Text* name = Label(object, "EventName", "EVENT", 40, {40, 28}, {380, 56});
    name->fontStyle = Engine::FontStyle::Bold;

    SceneObject* active = Group(object, "ActiveGroup");
    Engine::Text* timer = Label(active, "Timer", "", 32, {40, -30}, {380, 46}, PALE);
    SceneObject* badge = UIFactory::CreateObject("New", active);
    // The badge reaches 288 to the right and 72 up, while the panel ends at 280 and 65, so it
    // sticks out slightly over the top right corner.
    UIFactory::PlaceCentered(UIFactory::AddImage(badge, BADGE, 22), {240, 50}, {96, 44});
    Label(badge, "Label", "NEW", 26, {0, 0}, {96, 44});

    SceneObject* incoming = Group(object, "IncomingGroup");
    Label(incoming, "ComingSoon", "COMING SOON", 26, {-40, -30}, {220, 46}, PALE);
    Engine::Text* incomingTimer = Label(incoming, "Timer", "", 32, {130, -30}, {200, 46}, PALE);

    // Added last: it hides the button at once when it has nothing to show.
    auto* handler = object->AddComponent<Handler>();
    // The base handler's Start reads these references but its Awake does not, so they can be
    // filled in after AddComponent.
    handler->eventNameText = Engine::WeakRef<Engine::Text>(name);
    handler->currentEventTimerText = Engine::WeakRef<Engine::Text>(timer);
    handler->newImage = Engine::WeakRef<SceneObject>(badge);
    // Decided at compile time, so the other handler type does not need these three members.
    if constexpr (std::is_same_v<Handler, IncomingOrJoinOrGoToEventButtonHandler>) {
        handler->activeEventGroup = Engine::WeakRef<SceneObject>(active);
        handler->incomingEventGroup = Engine::WeakRef<SceneObject>(incoming);
        handler->incomingEventTimerText = Engine::WeakRef<Engine::Text>(incomingTimer);
    } else {
        // This handler is not given the groups, so the incoming one is hidden here for good;
        // otherwise its texts would lie over the running timer, which sits at the same height.
        incoming->SetActive(false);
    }
    // An empty callback adds no relay and leaves the play event without this subscriber.
    if (onPlay)
        object->AddComponent<EventButtonPlayRelay>()->subscription =
            handler->PlayButtonClickedOnPopup().Subscribe(std::move(onPlay));
    return handler;
}

} // namespace Quorvanel::Zolto
