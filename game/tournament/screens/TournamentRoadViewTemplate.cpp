/*
 * Builds the road page as a tree of scene objects and hands the view weak references to the parts
 * it changes later. Register publishes the builder under the view's template key. Build then makes
 * two full-size blocks, one for the wait and the qualification, one for the scrolling road,
 * followed by the collect and start buttons. Strips and reward steps are not created there: the
 * view receives BuildStrip and BuildStep as factories and fills its matchup container with them.
 * The root stays inactive until the references are set. Sibling order matters throughout, since
 * later siblings draw on top.
 */
#include "game/tournament/screens/TournamentRoadViewTemplate.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/ObjectTemplate.h"
#include "framework/ui/ProgressCheckboxesHandler.h"
#include "framework/ui/VerticalScrollView.h"
#include "game/presentation/UiTheme.h"
#include "game/tournament/ChestView.h"
#include "game/tournament/TournamentChestButtonHandler.h"
#include "game/tournament/screens/TournamentMatchupProgressBarLighting.h"
#include "game/tournament/screens/TournamentPendingView.h"
#include "game/tournament/screens/TournamentRoadFinalRewardStep.h"
#include "game/tournament/screens/TournamentRoadMatchupRewardStep.h"
#include "game/tournament/screens/TournamentRoadMatchupView.h"
#include "game/tournament/screens/TournamentRoadQualificationView.h"
#include "game/tournament/screens/TournamentRoadTimerArea.h"
#include "game/tournament/screens/TournamentRoadUserView.h"
#include "game/tournament/screens/TournamentRoadView.h"
#include "game/tournament/screens/TournamentStartButton.h"
#include "game/tournament/screens/TournamentUiKit.h"

#include <memory>

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;
using Kit = TournamentUiKit;

constexpr glm::vec2 STRIP_SIZE{1000, 210};
constexpr glm::vec2 STEP_SIZE{1000, 110};
// The road's scrolled content: the final's step above the three strips and the two steps between them.
constexpr float FINAL_STEP_HEIGHT = 130;
// Three strips and two steps make five items in a column, hence four gaps: 630 + 220 + 360 = 1210.
// A change to the number of items, or to the spacing the view uses when stacking them, has to be
// matched here.
constexpr float MATCHUPS_HEIGHT = 3 * STRIP_SIZE.y + 2 * STEP_SIZE.y + 4 * TournamentRoadView::ROAD_SPACING;
// From the top: a 40 margin, the final's step, a 30 gap, the matchups and a 40 margin, so 40 + 130
// + 30 + 1210 + 40 = 1450.
constexpr float CONTENT_HEIGHT = 40 + FINAL_STEP_HEIGHT + 30 + MATCHUPS_HEIGHT + 40;
constexpr float VIEWPORT_HEIGHT = 1090;
// With a height of 1090 the viewport runs from -450 to 640. The top stays just under the title,
// whose lower edge is 690 - 45 = 645, and the bottom meets the upper edge of the start button's
// timer panel, -610 + 128 + 32 = -450. Moving any of these means recomputing the others.
constexpr float VIEWPORT_CENTRE_Y = 95;

// Deduces the reference's type from the pointer, so a field typed on a base class needs the type
// spelled out at the call.
template <class T>
Engine::WeakRef<T> Ref(T* value) {
    return Engine::WeakRef<T>(value);
}

// The row holds no checkboxes yet, only the layout and the key of the template they are made from.
Common::ProgressCheckboxesHandler* CheckboxRow(SceneObject* parent, glm::vec2 centre, float width) {
    SceneObject* row = Kit::Box(parent, "Checkboxes", centre, {width, 48});
    auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = 10;
    layout->childAlignment = Engine::TextAnchor::MiddleCenter;
    // With expansion and size control both off, the checkboxes keep their template's size and sit
    // together in the middle, 10 apart, however many there are.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    auto* handler = row->AddComponent<Common::ProgressCheckboxesHandler>();
    handler->progressCheckboxTemplate = std::make_shared<Common::ObjectTemplate>(Kit::CHECKBOX_TEMPLATE);
    return handler;
}

// Matches the view's StripFactory. The strip is left at the container's centre, because the view
// stacks strips and steps itself once they exist.
TournamentRoadMatchupView* BuildStrip(SceneObject* container) {
    Engine::Image* panel = Kit::Panel(container, "Matchup", {0, 0}, STRIP_SIZE, Kit::Card(), 40);
    SceneObject* strip = &panel->Owner();
    auto* view = strip->AddComponent<TournamentRoadMatchupView>();
    view->roundTypeText = Ref(Kit::Label(strip, "RoundType", "", 30, Kit::Gold(), {0, 80}, {500, 40}, true));
    view->localUserView =
        Ref(TournamentRoadViewTemplate::BuildUserView(strip, "LocalUser", -250, false, true));
    view->opponentView = Ref(TournamentRoadViewTemplate::BuildUserView(strip, "Opponent", 250, true, false));
    Common::LocalizedText::Localize(
        Kit::Label(strip, "Versus", "VS", 46, Kit::Gold(), {0, 8}, {120, 60}, true), "Versus");
    // The track carries the opponent's colour and the fill the local player's, so whatever the
    // fill leaves uncovered reads as the opponent's share.
    Engine::Image* track = Kit::Panel(strip, "VersusBar", {0, -72}, {920, 42}, Kit::Opponent(), 21);
    SceneObject* fillObject = UIFactory::CreateObject("Fill", &track->Owner());
    auto* fill = fillObject->GetComponent<Engine::RectTransform>();
    fill->SetPivot({0, 0.5f});
    // With a zero size delta the fill's size comes from its anchors alone: 0 to 0.5 covers the
    // left half, 460 of the track's 920, an even split. Moving the right anchor moves the split
    // without any pixel arithmetic.
    fill->SetAnchors({0, 0}, {0.5f, 1});
    fill->SetSizeDelta({0, 0});
    fill->SetAnchoredPosition({0, 0});
    UIFactory::AddImage(fillObject, Kit::Player(), 23)->raycastTarget = false;
    view->vsFill = Ref(fill);
    // Added after the fill and before the scores, so the flash covers both colours of the bar but
    // not the numbers. It starts fully transparent.
    Engine::Image* flash =
        Kit::Panel(&track->Owner(), "Lighting", {0, 0}, {920, 46}, UiTheme::Transparent(), 23);
    auto* lighting = flash->Owner().AddComponent<TournamentMatchupProgressBarLighting>();
    lighting->flash = Ref(flash);
    view->lighting = Ref(lighting);
    // the scores sit in the bar's own space, where the split keeps room for them
    view->localUserView.Get()->scoreText =
        Ref(Kit::Label(&track->Owner(), "LocalScore", "0", 34, Color::White(), {-400, 0}, {120, 46}, true));
    view->opponentView.Get()->scoreText =
        Ref(Kit::Label(&track->Owner(), "OpponentScore", "0", 34, Color::White(), {400, 0}, {120, 46}, true));
    return view;
}

// Matches the view's StepFactory, hence the base type returned. Like a strip, the step is
// positioned later by the view.
BaseTournamentRoadMatchupRewardStep* BuildStep(SceneObject* container) {
    SceneObject* object = Kit::Box(container, "RewardStep", {0, 0}, STEP_SIZE);
    auto* step = object->AddComponent<TournamentRoadMatchupRewardStep>();
    Kit::Panel(object, "Path", {0, 0}, {16, STEP_SIZE.y}, Kit::CardDark(), 8);
    step->chestBackgroundImage =
        Ref(Kit::Panel(object, "ChestBackground", {0, 0}, {120, 100}, Kit::CardDark(), 30));
    step->chestView = Ref(Kit::Chest(object, "Chest", {0, 0}, 90));
    Engine::Image* icon = Kit::Panel(object, "Icon", {52, -30}, {44, 44}, Kit::Success(), 22);
    Kit::Label(&icon->Owner(), "Mark", "\u2713", 22, Color::White(), {0, 0}, {44, 44}, true);
    // The check mark is a child of the icon, so this hides both, and showing the icon again brings
    // the mark back with it.
    icon->Owner().SetActive(false);
    step->chestIconImage = Ref(icon);
    // the caption starts beside the chest it speaks of
    constexpr float CAPTION_WIDTH = 400;
    Engine::Text* info = Common::LocalizedText::Localize(
        Kit::Label(object, "Info", "Win the round to open it", 30, Kit::Soft(), {80 + CAPTION_WIDTH / 2, 0},
                   {CAPTION_WIDTH, 60}),
        "Tournament/ChestHint");
    // Left alignment makes the text begin at the box's left edge: the centre 80 + 200 less half
    // the width gives 80, which is 20 past the chest background's edge at 60. Centred text would
    // drift away from the chest as translations get shorter.
    info->alignment = Engine::TextAnchor::MiddleLeft;
    step->info = Ref(info->Owner().Parent());
    // last, so that its panel draws over the step's caption
    step->chestButtonHandler =
        Ref(Kit::ChestButton(object, "ChestButton", {0, 0}, {130, 104}, {300, 0}, {420, 104}));
    return step;
}

} // namespace

// Takes the base view because the start button is a field of it, which lets other tournament pages
// use the same builder.
void TournamentRoadViewTemplate::BuildStartButton(SceneObject* root, BaseTournamentView* view) {
    Engine::Button* button = Common::LocalizedText::Localize(
        Kit::Button(root, "StartButton", "START", Kit::Gold(), Kit::Ink(), 64, {0, -610}, {720, 170}),
        "Start");
    SceneObject* object = &button->Owner();
    auto* start = object->AddComponent<TournamentStartButton>();
    // The search runs before the labels below are added, so it cannot return one of them. The
    // caption is raised by 18 to leave the lower part of the button to the game counter.
    if (auto* caption = object->GetComponentInChildren<Engine::Text>(true)) {
        start->captionText = Ref(caption);
        UIFactory::PlaceCentered(&caption->Owner(), {0, 18}, {640, 90});
    }
    start->gameAmountText =
        Ref(Kit::Label(object, "GameAmount", "1/3", 36, Kit::Ink(), {0, -48}, {300, 50}, true));
    Engine::Image* ads = Kit::Panel(object, "Ads", {300, 0}, {90, 90}, Color(0.2f, 0.75f, 0.35f, 1), 24);
    Common::LocalizedText::Localize(
        Kit::Label(&ads->Owner(), "Text", "AD", 36, Color::White(), {0, 0}, {90, 90}, true), "Common/Ad");
    ads->Owner().SetActive(false);
    start->adsImage = Ref(ads);
    // The panel is a child of the button but sits outside it: its lower edge is at 128 - 32 = 96,
    // above the button's upper edge at 85. Being a child, it moves and hides with the button.
    Engine::Image* timerPanel = Kit::Panel(object, "TimerArea", {0, 128}, {560, 64}, Kit::CardDark(), 32);
    auto* timer = timerPanel->Owner().AddComponent<TournamentRoadTimerArea>();
    timer->background = Ref(timerPanel);
    start->timerArea = Ref(timer);
    start->dateTimeContextText = Ref(Common::LocalizedText::Localize(
        Kit::Label(&timerPanel->Owner(), "Context", "Ends in", 32, Kit::Soft(), {-120, 0}, {260, 60}),
        "EndsIn"));
    start->dateTimeText =
        Ref(Kit::Label(&timerPanel->Owner(), "DateTime", "", 34, Color::White(), {120, 0}, {260, 60}, true));
    view->startButton = Ref(start);
}

namespace {

// Uses the same rectangle as the pending card and is built after it, so with both active this card
// would cover the other.
void BuildQualification(SceneObject* block, TournamentRoadView* view) {
    Engine::Image* card = Kit::Panel(block, "Qualification", {0, 60}, {1000, 820}, Kit::Card(), 48);
    SceneObject* object = &card->Owner();
    auto* qualification = object->AddComponent<TournamentRoadQualificationView>();
    qualification->stateText = Ref(Common::LocalizedText::Localize(
        Kit::Label(object, "State", "QUALIFICATION", 56, Kit::Gold(), {0, 340}, {900, 80}, true),
        "Tournament/Qualification"));
    qualification->chestView = Ref(Kit::Chest(object, "Chest", {0, 170}, 220));
    qualification->chestButtonHandler =
        Ref(Kit::ChestButton(object, "ChestButton", {0, 170}, {240, 220}, {330, 0}, {400, 110}));
    auto* user = TournamentRoadViewTemplate::BuildUserView(object, "LocalUser", 0, false, true);
    // BuildUserView fixes the height at 8 for the strips, so the block is moved down here to sit
    // under the chest.
    user->Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, -40});
    // Placed on the card rather than in the player's block, as the score line is wider than that
    // block: 600 against 470.
    user->scoreText = Ref(Kit::Label(object, "Score", "0/0", 52, Color::White(), {0, -130}, {600, 70}, true));
    qualification->progressBar = Ref(Kit::Bar(object, "ProgressBar", {0, -200}, {860, 50}, Kit::Gold()));
    qualification->objectiveText =
        Ref(Kit::Label(object, "Objective", "", 38, Kit::Soft(), {0, -300}, {900, 110}));
    qualification->localUserView = Ref(user);
    view->qualificiationView = Ref(qualification);
}

void BuildPending(SceneObject* block, TournamentRoadView* view) {
    Engine::Image* card = Kit::Panel(block, "Pending", {0, 60}, {1000, 820}, Kit::Card(), 48);
    SceneObject* object = &card->Owner();
    auto* pending = object->AddComponent<TournamentPendingView>();
    Kit::Panel(object, "Trophy", {0, 170}, {260, 260}, Kit::Gold(), 130);
    Kit::Label(object, "Cup", "1", 150, Kit::Ink(), {0, 170}, {260, 260}, true);
    Common::LocalizedText::Localize(
        Kit::Label(object, "Title", "NEXT TOURNAMENT", 56, Color::White(), {0, -40}, {900, 80}, true),
        "Tournament/NextTournament");
    Common::LocalizedText::Localize(
        Kit::Label(object, "StartsIn", "starts in", 40, Kit::Soft(), {0, -110}, {900, 60}),
        "Tournament/PendingStartsIn");
    // The only text of this card the view keeps a reference to; the other labels are fixed apart
    // from their translation.
    pending->remainingTimeText =
        Ref(Kit::Label(object, "RemainingTime", "", 72, Kit::Gold(), {0, -200}, {900, 100}, true));
    view->pendingView = Ref(pending);
}

} // namespace

// Leaves scoreText unset, because the score's place depends on the page: the strips put it in the
// versus bar, the qualification on its card. A caller has to create that label and assign it. The
// local flag affects nothing but the avatar's colour.
TournamentRoadUserView* TournamentRoadViewTemplate::BuildUserView(SceneObject* parent, const char* name,
                                                                  float x, bool mirrored, bool local) {
    Engine::Image* half = Kit::Panel(parent, name, {x, 8}, {470, 104}, Kit::CardDark(), 30);
    SceneObject* object = &half->Owner();
    auto* view = object->AddComponent<TournamentRoadUserView>();
    view->background = Ref(half);
    // The sign flips the whole block. Unmirrored, the avatar is centred at -170 and the name at
    // 50, so the name's box starts at -110, 10 past the avatar's edge at -120; mirrored, the same
    // distances apply from the right.
    const float side = mirrored ? 1.0f : -1.0f;
    Engine::Image* avatar =
        Kit::Avatar(object, {side * 170, 0}, 100, local ? Kit::Player() : Kit::Opponent());
    view->avatarImage = Ref(avatar);
    Engine::Image* nobody =
        Kit::Icon(&avatar->Owner(), "Unknown", "person", {0, 0}, {64, 64}, UiTheme::Haze());
    nobody->raycastTarget = false;
    nobody->Owner().SetActive(false);
    view->unknownPlayerMark = Ref(&nobody->Owner());
    view->displayNameText =
        Ref(Kit::Label(object, "Name", "", 36, Color::White(), {-side * 50, 24}, {320, 50}, true));
    view->checkboxes = Ref(CheckboxRow(object, {-side * 50, -28}, 320));
    return view;
}

SceneObject* TournamentRoadViewTemplate::Build(SceneObject* parent) {
    SceneObject* root = UIFactory::CreateObject(TournamentRoadView::TEMPLATE_PATH, parent);
    // Keeps the page from becoming active while its references are still empty; the matching
    // activation is the last step before returning.
    root->SetActive(false);
    root->GetComponent<Engine::RectTransform>()->Stretch();
    auto* view = root->AddComponent<TournamentRoadView>();
    // Both factories must be set before the view is initialized, since its strips and steps come
    // from them.
    view->matchupViewTemplate = &BuildStrip;
    view->roundRewardSeparatorTemplate = &BuildStep;

    SceneObject* pendingBlock = UIFactory::CreateStretched("PendingQualification", root);
    view->pendingQualificationContainer = Ref(pendingBlock);
    SceneObject* pendingTitle = Kit::Box(pendingBlock, "Title", {0, 670}, {1000, 100});
    Common::LocalizedText::Localize(
        Kit::Label(pendingTitle, "Text", "TOURNAMENT", 72, Color::White(), {0, 0}, {1000, 100}, true),
        "Tournament/Title");
    view->pendingQualificationTitleContainer = Ref(pendingTitle);
    BuildPending(pendingBlock, view);
    BuildQualification(pendingBlock, view);

    SceneObject* road = UIFactory::CreateStretched("Road", root);
    view->roadContainer = Ref(road);
    SceneObject* title = Kit::Box(road, "Title", {0, 690}, {1000, 90});
    Common::LocalizedText::Localize(
        Kit::Label(title, "Text", "TOURNAMENT", 64, Color::White(), {-120, 0}, {700, 90}, true),
        "Tournament/Title");
    Engine::Image* remaining = Kit::Panel(title, "RemainingUsers", {380, 0}, {200, 70}, Kit::CardDark(), 35);
    view->remainingUsersText =
        Ref(Kit::Label(&remaining->Owner(), "Text", "8/8", 40, Kit::Gold(), {0, 0}, {200, 70}, true));
    view->roadTitleAndRemainingUsersContainer = Ref(title);
    // the final's step and the three strips scroll between the title and the start button
    SceneObject* viewport = Kit::Box(road, "Scroll", {0, VIEWPORT_CENTRE_Y}, {1080, VIEWPORT_HEIGHT});
    Engine::ScrollRect* scroll = Common::VerticalScrollView::MakeScrollable(viewport);
    // 1450 of content in a viewport of 1090 leaves 360 to scroll.
    scroll->Content()->SetSizeDelta({0, CONTENT_HEIGHT});
    view->scrollRect = Engine::WeakRef<Engine::ScrollRect>(scroll);
    SceneObject* content = &scroll->Content()->Owner();
    // Positions are measured from the content's centre: 725 - 40 - 65 = 620 puts the step's upper
    // edge 40 below the top of the content.
    SceneObject* finalStep =
        Kit::Box(content, "FinalRewardStep", {0, CONTENT_HEIGHT / 2 - 40 - FINAL_STEP_HEIGHT / 2},
                 {1000, FINAL_STEP_HEIGHT});
    auto* final = finalStep->AddComponent<TournamentRoadFinalRewardStep>();
    final->trophy = Ref(Kit::Panel(finalStep, "Trophy", {0, 0}, {120, 120}, Kit::Gold(), 60));
    Kit::Label(finalStep, "Cup", "1", 70, Kit::Ink(), {0, 0}, {120, 120}, true);
    SceneObject* sparkles = Kit::Box(finalStep, "Particles", {0, 0}, {300, 130});
    // Four sparkles at x = -120, -40, 40 and 120, alternating below and above the trophy's centre,
    // even ones at -40 and odd ones at 40.
    for (int i = 0; i < 4; ++i)
        Kit::Panel(sparkles, "Sparkle" + std::to_string(i), {-120.0f + 80.0f * i, (i % 2) ? 40.0f : -40.0f},
                   {22, 22}, UiTheme::GoldPale(), 11);
    sparkles->SetActive(false);
    final->particlesContainer = Ref(sparkles);
    // The base type is given explicitly, as deduction would produce a reference to the derived
    // step while the field holds the base.
    view->finalRewardStep = Ref<BaseTournamentRoadMatchupRewardStep>(final);

    // Measured from the bottom this time: -725 + 40 + 605 = -80. The container's upper edge is
    // then at 525, 30 under the final step's lower edge at 555.
    SceneObject* container = Kit::Box(
        content, "Matchups", {0, -CONTENT_HEIGHT / 2 + 40 + MATCHUPS_HEIGHT / 2}, {1000, MATCHUPS_HEIGHT});
    view->matchupViewContainer = Ref(container);
    // The container's first child, so the strips and steps the view adds later draw over the band.
    Engine::Image* band = UIFactory::AddImage(UIFactory::CreateObject("CompletedBackground", container),
                                              Color(0.20f, 0.55f, 0.36f, 0.45f), 40);
    band->raycastTarget = false;
    auto* bandRect = band->Owner().GetComponent<Engine::RectTransform>();
    // Anchors and pivot at the bottom centre make the band grow upwards when its height changes,
    // from the quarter-final, stacked last, towards the final. It is 20 wider than the container
    // on both sides and starts with no height.
    bandRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    bandRect->SetPivot({0.5f, 0});
    bandRect->SetSizeDelta({1040, 0});
    band->Owner().SetActive(false);
    view->completedBackground = Ref(bandRect);

    // Occupies exactly the start button's place and size, so the two should not show together;
    // this one starts hidden.
    Engine::Button* collect =
        Common::LocalizedText::Localize(Kit::Button(root, "CollectButton", "COLLECT", Kit::Success(),
                                                    Color::White(), 64, {0, -610}, {720, 170}),
                                        "Tournament/Collect");
    collect->Owner().SetActive(false);
    view->collectButton = Ref(collect);
    TournamentRoadViewTemplate::BuildStartButton(root, view);
    root->SetActive(true);
    return root;
}

// The player blocks refer to the checkbox template by key, so the kit's templates are registered
// along with the page.
void TournamentRoadViewTemplate::Register() {
    Kit::RegisterCheckboxTemplate();
    Kit::RegisterRewardTemplates();
    Engine::Resources::RegisterTemplate(TournamentRoadView::TEMPLATE_PATH, &Build);
}

} // namespace Quorvanel::Zolto
