#include "game/tournament/screens/TournamentHomeEntryPoints.h"

#include "engine/anim/AnimatorController.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"
#include "game/home/screen/HomeOpeningServices.h"
#include "game/home/screen/HomePageContents.h"
#include "game/tournament/screens/TournamentBaseNotifView.h"
#include "game/tournament/screens/TournamentButtonHandler.h"
#include "game/tournament/screens/TournamentButtonSimpleHandler.h"
#include "game/tournament/screens/TournamentDownBarTooltipHandler.h"
#include "game/tournament/screens/TournamentHowToPlayButtonHandler.h"
#include "game/tournament/screens/TournamentPendingView.h"
#include "game/tournament/screens/TournamentUiKit.h"

#include <memory>

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Kit = TournamentUiKit;

template <typename T>
Engine::WeakRef<T> Ref(T* target) {
    return Engine::WeakRef<T>(target);
}

void Anchor(SceneObject* object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* rect = object->GetComponent<Engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
}

template <typename Badge>
void AddBadge(SceneObject* parent, glm::vec2 centre) {
    Engine::Image* disc = Kit::Panel(parent, "Notif", centre, {56, 56}, Color(0.92f, 0.16f, 0.22f, 1.0f), 28);
    disc->raycastTarget = false;
    Kit::Label(&disc->Owner(), "Text", "!", 38, Color::White(), {0, 0}, {56, 56}, true);
    disc->Owner().AddComponent<Badge>();
}

// A state panel of the large button, hidden until the button shows it.
SceneObject* StatePanel(SceneObject* card, const std::string& name, const std::string& caption,
                        Engine::Text*& text) {
    SceneObject* panel = Kit::Box(card, name, {80, 0}, {620, 200});
    Kit::Label(panel, "Caption", caption, 40, Kit::Gold(), {0, 50}, {600, 60}, true);
    text = Kit::Label(panel, "Text", "", 38, Color::White(), {0, -20}, {600, 60});
    panel->SetActive(false);
    return panel;
}

void BuildLargeButton(SceneObject* page) {
    Engine::Button* button =
        Kit::Button(page, "TournamentButton", "", Kit::Card(), Color::White(), 40, {0, 0}, {900, 230});
    SceneObject* card = &button->Owner();
    // at the foot of the live missions, which fill from the top
    Anchor(card, {0.5f, 0.16f}, {0, 125}, {900, 230});
    auto* handler = card->AddComponent<TournamentButtonHandler>();
    handler->button = Ref(button);
    SceneObject* illustration =
        &Kit::Panel(card, "Illustration", {-330, 0}, {170, 170}, Kit::Gold(), 40)->Owner();
    Kit::Label(illustration, "Cup", "CUP", 44, Kit::Ink(), {0, 0}, {170, 80}, true);
    handler->illustrationWhenEnabled = Ref(illustration);
    SceneObject* comingSoon = Kit::Box(card, "ComingSoon", {0, 0}, {860, 200});
    Kit::Label(comingSoon, "Text", "TOURNAMENT - COMING SOON", 46, Kit::Pale(), {0, 0}, {860, 80}, true);
    handler->comingSoonState = Ref(comingSoon);
    Engine::Text* text = nullptr;
    handler->qualifView = Ref(StatePanel(card, "Qualification", "QUALIFICATION", text));
    handler->qualifText = Ref(text);
    handler->matchupView = Ref(StatePanel(card, "Matchup", "YOUR MATCH", text));
    handler->matchupText = Ref(text);
    SceneObject* pending = StatePanel(card, "Pending", "NEXT TOURNAMENT IN", text);
    auto* pendingView = pending->AddComponent<TournamentPendingView>();
    pendingView->remainingTimeText = Ref(text);
    handler->pendingView = Ref(pendingView);
    Engine::Image* padlock = Kit::Panel(card, "Lock", {-330, 0}, {110, 110}, Kit::Navy(), 24);
    padlock->raycastTarget = false;
    Kit::Label(&padlock->Owner(), "Text", "LOCK", 30, Kit::Pale(), {0, 0}, {110, 50}, true);
    auto controller = std::make_shared<Engine::AnimatorController>("TournamentLock");
    controller->AddTrigger(TournamentButtonHandler::LOCK_FEEDBACK_TRIGGER);
    auto* animator = padlock->Owner().AddComponent<Engine::Animator>();
    animator->SetController(controller);
    handler->lockView = Ref(animator);
    AddBadge<TournamentNotifView>(card, {430, 95});
}

void BuildSmallButton(SceneObject* page) {
    Engine::Button* button =
        Kit::Button(page, "TournamentSimpleButton", "CUP", Kit::Gold(), Kit::Ink(), 40, {0, 0}, {150, 150});
    SceneObject* object = &button->Owner();
    Anchor(object, {1, 1}, {-120, -110}, {150, 150});
    auto* handler = object->AddComponent<TournamentButtonSimpleHandler>();
    handler->button = Ref(button);
    SceneObject* timer = &Kit::Panel(object, "Timer", {0, -100}, {200, 50}, Kit::CardDark(), 25)->Owner();
    handler->timerContainer = Ref(timer);
    handler->timerText = Ref(Kit::Label(timer, "Text", "", 30, Color::White(), {0, 0}, {200, 50}, true));
    AddBadge<TournamentPlayNotifView>(object, {62, 62});
}

void BuildTooltip(SceneObject* page) {
    auto* message = Common::UITemplates::BeginElement<Common::TemporaryMessage>(
        "TournamentDownBarTooltip", page, Common::UIElementAnimations::Popup());
    SceneObject* object = &message->Owner();
    Anchor(object, {0.5f, 0}, {0, 30}, {760, 90});
    Engine::UIFactory::AddImage(object, Kit::Navy(), 45)->raycastTarget = false;
    message->messageText = Ref(Kit::Label(object, "Text", "", 38, Color::White(), {0, 0}, {740, 80}, true));
    object->AddComponent<TournamentDownBarTooltipHandler>();
    Common::UITemplates::Finish(message);
}

void BuildHowToPlayButton(SceneObject* page) {
    Engine::Button* button = Kit::Button(page, "TournamentHowToPlayButton", "?", Kit::CardDark(),
                                         Color::White(), 48, {0, 0}, {90, 90});
    Anchor(&button->Owner(), {1, 0.16f}, {-110, 290}, {90, 90});
    button->Owner().AddComponent<TournamentHowToPlayButtonHandler>()->button = Ref(button);
}

} // namespace

namespace {

// The main page has no room for the decorative dice, the live missions and the large button at once: with
// the button, the dice band goes and the missions take its place, ending above the button and its
// how-to-play corner.
void MakeRoomAboveTheLargeButton(SceneObject& page) {
    constexpr float MISSIONS_BOTTOM = 0.39f;
    constexpr float MISSIONS_TOP = 0.80f;
    if (SceneObject* dice = page.FindChild("HomeScreenDice"))
        dice->SetActive(false);
    if (SceneObject* missions = page.FindChild("LiveObjectives")) {
        auto* rect = missions->GetComponent<Engine::RectTransform>();
        rect->SetAnchors({rect->AnchorMin().x, MISSIONS_BOTTOM}, {rect->AnchorMax().x, MISSIONS_TOP});
    }
}

} // namespace

void TournamentHomeEntryPoints::Install() {
    HomePageContents::InstallMainPageWidget(WIDGET_NAME, &Build);
    HomeOpeningServices::SetTournamentTooltip([] {
        TournamentDownBarTooltipHandler* tooltip = nullptr;
        if (TournamentDownBarTooltipHandler::TryGetInstance(tooltip))
            tooltip->Initialize();
    });
}

void TournamentHomeEntryPoints::Build(Engine::SceneObject* page, Engine::Button* /*play*/) {
    MakeRoomAboveTheLargeButton(*page);
    BuildLargeButton(page);
    BuildSmallButton(page);
    BuildHowToPlayButton(page);
    BuildTooltip(page);
}

} // namespace Quorvanel::Zolto
