/*
 * Builds the tournament's widgets on the home's main page and wires their handlers by hand.
 * Install registers Build as the page's widget builder, and Build then lays out the large card,
 * the small button, the rules button and the bottom tooltip as children of the page it is given.
 * The large card stacks several state panels in the same area right of the cup, and its handler
 * holds a weak reference to each. Layout constants derive from the card's size, so the panels,
 * timer and badge keep their distances when it changes. The tab tooltip is separate: it looks up
 * the live tooltip when called.
 */
#include "game/tournament/screens/TournamentHomeEntryPoints.h"

#include "engine/anim/AnimatorController.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"
#include "game/home/screen/HomePageContents.h"
#include "game/home/screen/TournamentTabTooltip.h"
#include "game/presentation/UiTheme.h"
#include "game/tournament/ChestView.h"
#include "game/tournament/TournamentChestButtonHandler.h"
#include "game/tournament/screens/TournamentBaseNotifView.h"
#include "game/tournament/screens/TournamentButtonHandler.h"
#include "game/tournament/screens/TournamentButtonSimpleHandler.h"
#include "game/tournament/screens/TournamentDownBarTooltipHandler.h"
#include "game/tournament/screens/TournamentHowToPlayButtonHandler.h"
#include "game/tournament/screens/TournamentMatchupProgressBarLighting.h"
#include "game/tournament/screens/TournamentMatchupView.h"
#include "game/tournament/screens/TournamentPendingView.h"
#include "game/tournament/screens/TournamentQualificationView.h"
#include "game/tournament/screens/TournamentTreeViewTemplate.h"
#include "game/tournament/screens/TournamentUiKit.h"
#include "game/tournament/screens/TournamentUserView.h"

#include <memory>

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Kit = TournamentUiKit;

// Deduces the component type, so the wiring below can assign a raw pointer to a weak field without
// naming it. The reference does not own its target; the scene objects do.
template <typename T>
Engine::WeakRef<T> Ref(T* target) {
    return Engine::WeakRef<T>(target);
}

// Pins both anchors to one point, so the object keeps a fixed size and its position is an offset
// from that point of the parent. Called after the Kit has created the object, it replaces the
// placement given there. The object must already have a RectTransform, which is used unchecked.
void Anchor(SceneObject* object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* rect = object->GetComponent<Engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
}

template <typename Badge>
void AddBadge(SceneObject* parent, glm::vec2 centre) {
    // The disc does not take raycasts, so a press on the badge reaches the button beneath it.
    Engine::Image* disc = Kit::Panel(parent, "Notif", centre, {56, 56}, UiTheme::Danger(), 28);
    disc->raycastTarget = false;
    Kit::Label(&disc->Owner(), "Text", "!", 38, Color::White(), {0, 0}, {56, 56}, true);
    // The notification component sits on the disc itself, so each caller picks through Badge which
    // rule drives its own mark.
    disc->Owner().AddComponent<Badge>();
}

// The card the home page gives the large button, and the part of it right of the cup's column that
// the state panels share: every piece of a panel stays inside it, clear of the card's badge corner.
constexpr glm::vec2 CARD_SIZE{800, 230};
// The illustration is centred 60 from the card's left end and is 90 wide, so it ends at 60 + 45 =
// 105. With an 800 wide card this gives -400 + 105 = -295 from the card's centre. Moving or
// widening the illustration in BuildLargeButton means changing 105 here too.
constexpr float CUP_COLUMN_RIGHT = -CARD_SIZE.x / 2 + 105;
// Leaves 10 units free on both sides: from -285 to 390, so 675 wide.
constexpr glm::vec2 CONTENT_SIZE{CARD_SIZE.x / 2 - 10 - CUP_COLUMN_RIGHT - 10, 214};
// The middle of that span, (-285 + 390) / 2 = 52.5. Panels are children of the card, while their
// own pieces are placed relative to this point.
constexpr glm::vec2 CONTENT_CENTRE{(CUP_COLUMN_RIGHT + 10 + CARD_SIZE.x / 2 - 10) / 2, 0};
// Measured from the card's centre: 400 - 14 = 386 across and 115 - 14 = 101 up.
constexpr glm::vec2 BADGE_CENTRE{CARD_SIZE.x / 2 - 14, CARD_SIZE.y / 2 - 14};
// The header row: the state's title at the left, the time left at the right, short of the badge.
constexpr float HEADER_Y = 84;
constexpr glm::vec2 TITLE_CENTRE{-CONTENT_SIZE.x / 2 + 165, HEADER_Y};
constexpr glm::vec2 TIMER_SIZE{270, 38};
// Converts the badge's card position to panel coordinates by subtracting CONTENT_CENTRE.x: 386 -
// 42 - 52.5 - 135 = 156.5. The timer then spans 21.5 to 291.5, and its right end lies at 344 on
// the card, 14 short of the 56 wide badge that starts at 358.
constexpr glm::vec2 TIMER_CENTRE{BADGE_CENTRE.x - 42 - CONTENT_CENTRE.x - TIMER_SIZE.x / 2, HEADER_Y};

// A state panel of the large button, hidden until the button shows it.
SceneObject* StatePanel(SceneObject* card, const std::string& name, const std::string& captionTerm,
                        const std::string& caption, Engine::Text*& text) {
    SceneObject* panel = Kit::Box(card, name, CONTENT_CENTRE, CONTENT_SIZE);
    Common::LocalizedText::Localize(
        Kit::Label(panel, "Caption", caption, 40, Kit::Gold(), {0, 50}, {CONTENT_SIZE.x, 60}, true),
        captionTerm);
    // Left empty and handed back through the reference parameter, because the caller has to
    // connect it to the view it adds to the panel.
    text = Kit::Label(panel, "Text", "", 38, Color::White(), {0, -20}, {CONTENT_SIZE.x, 60});
    panel->SetActive(false);
    return panel;
}

// The time left of a round, at the top right of the button.
Engine::Text* Timer(SceneObject* panel, SceneObject*& container) {
    // The caption and the time split the width without overlapping: the caption covers -130 to -26
    // and the time -26 to 130, inside a panel reaching from -135 to 135.
    Engine::Image* timer = Kit::Panel(panel, "Timer", TIMER_CENTRE, TIMER_SIZE, Kit::CardDark(), 19);
    Common::LocalizedText::Localize(
        Kit::Label(&timer->Owner(), "Caption", "Ends in", 22, Kit::Soft(), {-78, 0}, {104, 38}), "EndsIn");
    // Gives the caller the whole box beside the time's text, so a view can hide caption,
    // background and time together.
    container = &timer->Owner();
    return Kit::Label(&timer->Owner(), "Text", "", 24, Color::White(), {52, 0}, {156, 38}, true);
}

// A player of the card: the header player of the bracket drawn smaller.
TournamentUserView* CardPlayer(SceneObject* panel, const char* name, glm::vec2 centre, bool mirrored,
                               bool local, float scale) {
    auto* player = TournamentTreeViewTemplate::BuildHeaderPlayer(panel, name, centre, mirrored, local);
    // Scaling the root shrinks all the pieces of the header player at once, while its centre stays
    // in unscaled panel units.
    player->Owner().Transform().SetLocalScale({scale, scale, 1.0f});
    return player;
}

// The player's qualification at a glance: his avatar and games, his score against the target on a bar,
// the round's chest, the objective and the time left.
TournamentQualificationView* QualificationPanel(SceneObject* card) {
    SceneObject* panel = Kit::Box(card, "Qualification", CONTENT_CENTRE, CONTENT_SIZE);
    auto* view = panel->AddComponent<TournamentQualificationView>();
    Common::LocalizedText::Localize(
        Kit::Label(panel, "Title", "QUALIFICATION", 28, Kit::Gold(), TITLE_CENTRE, {320, 38}, true),
        "Tournament/Qualification");
    constexpr float PLAYER_SCALE = 0.72f;
    // Centred 160 in from the panel's left edge, at -177.5, which leaves the right side for the
    // score, the bar and the chest.
    view->localPlayerView =
        Ref(CardPlayer(panel, "LocalUser", {-CONTENT_SIZE.x / 2 + 160, 12}, false, true, PLAYER_SCALE));
    view->progressText =
        Ref(Kit::Label(panel, "Progress", "0/0", 32, Color::White(), {120, 30}, {210, 40}, true));
    view->progressBar = Ref(Kit::Bar(panel, "ProgressBar", {120, -6}, {210, 22}, Kit::Gold()));
    // One centre serves both the chest's picture and its button, so they cannot drift apart. The
    // button is 80 wide over a chest of 72 and so extends 4 beyond it on each side.
    constexpr glm::vec2 CHEST{CONTENT_SIZE.x / 2 - 42, 10};
    view->chestView = Ref(Kit::Chest(panel, "Chest", CHEST, 72));
    view->chestButtonHandler =
        Ref(Kit::ChestButton(panel, "ChestButton", CHEST, {80, 80}, {-200, 0}, {380, 100}));
    view->mainObjectiveText =
        Ref(Kit::Label(panel, "Objective", "", 22, Kit::Soft(), {0, -82}, {CONTENT_SIZE.x, 32}));
    // Placed exactly where the objective is, so the two lines would be drawn over each other if
    // both were visible.
    view->waitNextStepText = Ref(Common::LocalizedText::Localize(
        Kit::Label(panel, "WaitNextStep", "Qualified! The quarter-finals start soon", 22, Kit::Success(),
                   {0, -82}, {CONTENT_SIZE.x, 32}, true),
        "Tournament/WaitQuarterFinals"));
    SceneObject* timer = nullptr;
    view->timerText = Ref(Timer(panel, timer));
    view->timerContainer = Ref(timer);
    panel->SetActive(false);
    return view;
}

// The player's knock-out matchup at a glance: both players, the versus bar with their totals, where the
// matchup stands and the time left.
TournamentMatchupView* MatchupPanel(SceneObject* card) {
    SceneObject* panel = Kit::Box(card, "Matchup", CONTENT_CENTRE, CONTENT_SIZE);
    auto* view = panel->AddComponent<TournamentMatchupView>();
    view->roundTypeText =
        Ref(Kit::Label(panel, "RoundType", "", 28, Kit::Gold(), TITLE_CENTRE, {320, 38}, true));
    constexpr float PLAYER_SCALE = 0.6f;
    // Mirrors the two players about the panel's centre, at -197.5 and 197.5, with the versus label
    // between them. Two of them have to fit here, hence the smaller scale than in the
    // qualification panel.
    constexpr float PLAYER_X = CONTENT_SIZE.x / 2 - 140;
    auto* local = CardPlayer(panel, "LocalUser", {-PLAYER_X, 24}, false, true, PLAYER_SCALE);
    auto* opponent = CardPlayer(panel, "Opponent", {PLAYER_X, 24}, true, false, PLAYER_SCALE);
    Common::LocalizedText::Localize(
        Kit::Label(panel, "Versus", "VS", 30, Kit::Gold(), {0, 24}, {56, 44}, true), "Versus");
    constexpr float TRACK_WIDTH = CONTENT_SIZE.x - 20;
    // The track has the opponent's colour and the fill the player's, so one moving edge shows both
    // shares of the bar.
    Engine::Image* track = Kit::Panel(panel, "VersusBar", {0, -38}, {TRACK_WIDTH, 30}, Kit::Opponent(), 15);
    SceneObject* fillObject = Engine::UIFactory::CreateObject("Fill", &track->Owner());
    auto* fill = fillObject->GetComponent<Engine::RectTransform>();
    Engine::UIFactory::AddImage(fillObject, Kit::Player(), 15)->raycastTarget = false;
    // With the pivot at the left and no size of its own, the fill gets its width from its anchors
    // alone. A right anchor of 0.5 on the 655 wide track covers 327.5, an even split.
    // TournamentMatchupView moves that anchor to show the scores.
    fill->SetPivot({0, 0.5f});
    fill->SetAnchors({0, 0}, {0.5f, 1});
    fill->SetSizeDelta({0, 0});
    view->vsFill = Ref(fill);
    // Starts transparent and takes no raycasts, so the flash is invisible until the lighting
    // component raises its alpha.
    Engine::Image* flash =
        Kit::Panel(&track->Owner(), "Lighting", {0, 0}, {TRACK_WIDTH, 34}, UiTheme::Transparent(), 17);
    flash->raycastTarget = false;
    auto* lighting = flash->Owner().AddComponent<TournamentMatchupProgressBarLighting>();
    lighting->flash = Ref(flash);
    view->lighting = Ref(lighting);
    constexpr float SCORE_X = TRACK_WIDTH / 2 - 55;
    // Points the player views at labels on the bar for their scores, in place of whatever the
    // header player had. The matchup view also hands the local label to the computation of the
    // split, so this must be set before the first update.
    local->scoreText = Ref(
        Kit::Label(&track->Owner(), "LocalScore", "0", 24, Color::White(), {-SCORE_X, 0}, {100, 30}, true));
    opponent->scoreText = Ref(
        Kit::Label(&track->Owner(), "OpponentScore", "0", 24, Color::White(), {SCORE_X, 0}, {100, 30}, true));
    view->localPlayerView = Ref(local);
    view->opponentView = Ref(opponent);
    view->contextualText =
        Ref(Kit::Label(panel, "Contextual", "", 22, Color::White(), {0, -68}, {CONTENT_SIZE.x, 26}));
    view->mainObjectiveText =
        Ref(Kit::Label(panel, "Objective", "", 18, Kit::Soft(), {0, -96}, {CONTENT_SIZE.x, 20}));
    SceneObject* timer = nullptr;
    view->timerText = Ref(Timer(panel, timer));
    panel->SetActive(false);
    return view;
}

void BuildLargeButton(SceneObject* page) {
    // The caption is empty because the panels below supply the card's text.
    Engine::Button* button =
        Kit::Button(page, "TournamentButton", "", Kit::Card(), Color::White(), 40, {0, 0}, CARD_SIZE);
    SceneObject* card = &button->Owner();
    // at the foot of the live missions, which fill from the top
    Anchor(card, {0.5f, 0.16f}, {0, 125}, CARD_SIZE);
    auto* handler = card->AddComponent<TournamentButtonHandler>();
    handler->button = Ref(button);
    SceneObject* illustration =
        &Kit::Panel(card, "Illustration", {-395, 0}, {90, 200}, Kit::Gold(), 30)->Owner();
    // at the card's left end, whatever width the page gives the card
    Anchor(illustration, {0, 0.5f}, {60, 0}, {90, 200});
    Kit::Icon(illustration, "Cup", Kit::ICON_TROPHY, {0, 30}, {76, 76}, Kit::Ink());
    handler->illustrationWhenEnabled = Ref(illustration);
    // Uses the card's full width less 20 on each side, cup column included, unlike the state
    // panels.
    SceneObject* comingSoon = Kit::Box(card, "ComingSoon", {0, 0}, {CARD_SIZE.x - 40, 200});
    Common::LocalizedText::Localize(Kit::Label(comingSoon, "Text", "TOURNAMENT - COMING SOON", 46,
                                               Kit::Soft(), {0, 0}, {CARD_SIZE.x - 40, 80}, true),
                                    "Tournament/CardComingSoon");
    handler->comingSoonState = Ref(comingSoon);
    // Receives the countdown label that StatePanel creates, and is connected to the pending view a
    // few lines below.
    Engine::Text* text = nullptr;
    handler->qualifView = Ref(QualificationPanel(card));
    handler->matchupView = Ref(MatchupPanel(card));
    SceneObject* pending = StatePanel(card, "Pending", "Tournament/NextIn", "NEXT TOURNAMENT IN", text);
    auto* pendingView = pending->AddComponent<TournamentPendingView>();
    pendingView->remainingTimeText = Ref(text);
    handler->pendingView = Ref(pendingView);
    // the padlock sits under the cup, inside the illustration's column
    Engine::Image* padlock = Kit::Panel(card, "Lock", {-395, -50}, {76, 76}, Kit::Navy(), 38);
    // Shares the illustration's anchor and its offset of 60, so the lock stays under the cup when
    // the card's width changes.
    Anchor(&padlock->Owner(), {0, 0.5f}, {60, -50}, {76, 76});
    padlock->raycastTarget = false;
    Kit::Icon(&padlock->Owner(), "Icon", Kit::ICON_LOCK, {0, 0}, {48, 48}, Kit::Soft());
    // the locked look names what the padlock keeps closed, across the card beside the cup's column
    Common::LocalizedText::Localize(
        Kit::Label(&padlock->Owner(), "Title", "TOURNAMENT", 44, Kit::Gold(), {385, 80}, {600, 60}, true),
        "Tournament/Title");
    Common::LocalizedText::Localize(Kit::Label(&padlock->Owner(), "Text", "Locked: keep playing to open it",
                                               30, Kit::Soft(), {385, 20}, {600, 44}),
                                    "Tournament/CardLocked");
    // The trigger has to be declared on the controller before the handler can fire it by name. The
    // labels are children of the padlock, so showing or hiding the lock's object covers them too.
    auto controller = std::make_shared<Engine::AnimatorController>("TournamentLock");
    controller->AddTrigger(TournamentButtonHandler::LOCK_FEEDBACK_TRIGGER);
    auto* animator = padlock->Owner().AddComponent<Engine::Animator>();
    animator->SetController(controller);
    handler->lockView = Ref(animator);
    // Added straight to the card, not to a panel, so the badge does not depend on which state is
    // shown.
    AddBadge<TournamentNotifView>(card, BADGE_CENTRE);
}

void BuildSmallButton(SceneObject* page) {
    Engine::Button* button =
        Kit::Button(page, "TournamentSimpleButton", "", Kit::Gold(), Kit::Ink(), 40, {0, 0}, {150, 150});
    SceneObject* object = &button->Owner();
    Kit::Icon(object, "Cup", Kit::ICON_TROPHY, {0, 0}, {100, 100}, Kit::Ink());
    // Replaces the Kit's placement with the page's top right corner, so the button follows that
    // corner on any page size.
    Anchor(object, {1, 1}, {-120, -110}, {150, 150});
    auto* handler = object->AddComponent<TournamentButtonSimpleHandler>();
    handler->button = Ref(button);
    // Hangs right below the button: centred at -100 with a height of 50, its top edge is at -75,
    // the bottom edge of the 150 tall button.
    SceneObject* timer = &Kit::Panel(object, "Timer", {0, -100}, {200, 50}, Kit::CardDark(), 25)->Owner();
    handler->timerContainer = Ref(timer);
    handler->timerText = Ref(Kit::Label(timer, "Text", "", 30, Color::White(), {0, 0}, {200, 50}, true));
    // Close to the corner at 75, so the badge covers it and sticks out by 15.
    AddBadge<TournamentPlayNotifView>(object, {62, 62});
}

void BuildTooltip(SceneObject* page) {
    // The element stays unfinished until Finish at the end, so its text, background and handler
    // are all in place by then.
    auto* message = Common::UITemplates::BeginElement<Common::TemporaryMessage>(
        "TournamentDownBarTooltip", page, Common::UIElementAnimations::Popup());
    SceneObject* object = &message->Owner();
    Anchor(object, {0.5f, 0}, {0, 30}, {760, 90});
    // Neither background nor message is there to be pressed, so the background lets presses
    // through to what lies behind.
    Engine::UIFactory::AddImage(object, Kit::Navy(), 45)->raycastTarget = false;
    message->messageText = Ref(Kit::Label(object, "Text", "", 38, Color::White(), {0, 0}, {740, 80}, true));
    object->AddComponent<TournamentDownBarTooltipHandler>();
    Common::UITemplates::Finish(message);
}

void BuildHowToPlayButton(SceneObject* page) {
    Engine::Button* button = Kit::Button(page, "TournamentHowToPlayButton", "?", Kit::CardDark(),
                                         Color::White(), 48, {0, 0}, {90, 90});
    // Uses the same 0.16 height line as the large card, so both move together. The card reaches
    // 125 + 115 = 240 above that line and this button starts at 290 - 45 = 245, which leaves a gap
    // of 5.
    Anchor(&button->Owner(), {1, 0.16f}, {-110, 290}, {90, 90});
    button->Owner().AddComponent<TournamentHowToPlayButtonHandler>()->button = Ref(button);
}

} // namespace

namespace {

// The tooltip of the main page shown now, if any.
class LiveTabTooltip final : public TournamentTabTooltip {
public:
    void Initialize() override {
        // Looked up at each call and not stored, so a page rebuilt in the meantime is found.
        // Without a live tooltip the call does nothing.
        TournamentDownBarTooltipHandler* tooltip = nullptr;
        if (TournamentDownBarTooltipHandler::TryGetInstance(tooltip))
            tooltip->Initialize();
    }
};

} // namespace

// Passes the function itself, so no widget is created at this moment.
void TournamentHomeEntryPoints::Install() { HomePageContents::InstallMainPageWidget(WIDGET_NAME, &Build); }

// The returned object holds no state or page reference, so it can be made before a page exists.
std::shared_ptr<TournamentTabTooltip> TournamentHomeEntryPoints::TabTooltip() {
    return std::make_shared<LiveTabTooltip>();
}

// The play button is part of the signature that page widget builders share, and it is not needed
// here.
void TournamentHomeEntryPoints::Build(Engine::SceneObject* page, Engine::Button* /*play*/) {
    BuildLargeButton(page);
    BuildSmallButton(page);
    BuildHowToPlayButton(page);
    BuildTooltip(page);
}

} // namespace Quorvanel::Zolto
