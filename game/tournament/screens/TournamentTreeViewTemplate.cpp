/*
 * Builds the bracket page in code and hands the created parts to its views as weak references.
 * Register makes the slot templates and the page known to the resource system, which calls Build
 * for each instance. Build stacks three header cards in one place, puts the bracket and the
 * explanations in another, and adds the start button last. The object tree owns everything; the
 * views only point into it.
 */
#include "game/tournament/screens/TournamentTreeViewTemplate.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "game/presentation/UiTheme.h"
#include "game/tournament/ChestView.h"
#include "game/tournament/TournamentChestButtonHandler.h"
#include "game/tournament/screens/TournamentGameSlotView.h"
#include "game/tournament/screens/TournamentHeaderManager.h"
#include "game/tournament/screens/TournamentMatchupNodeView.h"
#include "game/tournament/screens/TournamentMatchupProgressBarLighting.h"
#include "game/tournament/screens/TournamentMatchupView.h"
#include "game/tournament/screens/TournamentPendingView.h"
#include "game/tournament/screens/TournamentQualificationView.h"
#include "game/tournament/screens/TournamentRoadViewTemplate.h"
#include "game/tournament/screens/TournamentRoundView.h"
#include "game/tournament/screens/TournamentTreeView.h"
#include "game/tournament/screens/TournamentUiKit.h"
#include "game/tournament/screens/TournamentUnlockedLevelView.h"
#include "game/tournament/screens/TournamentUserView.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;
using Kit = TournamentUiKit;
using Type = TournamentRoundType;

// With centred boxes the header spans y 245 to 645 and the 660 high bracket spans -435 to 225,
// which leaves a gap of 20. Changing one of these sizes means checking the other.
constexpr glm::vec2 HEADER_SIZE{1000, 400};
constexpr float HEADER_Y = 445;
constexpr float TREE_Y = -105;
// A node holds two rows of 62 with 6 between them, 130 in all, so 3 remain above and below within
// the 136.
constexpr glm::vec2 NODE_SIZE{316, 136};
constexpr float ROW_HEIGHT = 62;

// Deduces the type, so the wiring below need not repeat it.
template <class T>
Engine::WeakRef<T> Ref(T* value) {
    return Engine::WeakRef<T>(value);
}

SceneObject* SlotRow(SceneObject* parent, glm::vec2 centre, glm::vec2 size, float spacing) {
    SceneObject* row = Kit::Box(parent, "GameSlots", centre, size);
    auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = Engine::TextAnchor::MiddleCenter;
    // The group only places its children and neither stretches nor resizes them. The small slots
    // rely on this to keep their own size.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    return row;
}

// A player of a header: avatar, name and the game slots under it; `mirrored` puts the avatar on the right.
TournamentUserView* HeaderPlayer(SceneObject* parent, const char* name, glm::vec2 centre, bool mirrored,
                                 bool local) {
    // scoreText is not set here: BuildMatchup points it at labels on the versus bar, and the
    // qualification card has no score label.
    Engine::Image* half = Kit::Panel(parent, name, centre, {440, 120}, Kit::CardDark(), 30);
    SceneObject* object = &half->Owner();
    auto* view = object->AddComponent<TournamentUserView>();
    view->background = Ref(half);
    // All offsets are multiplied by the side: unmirrored, the avatar sits at x -150 and the name
    // and slots at +50; mirrored, the signs swap.
    const float side = mirrored ? 1.0f : -1.0f;
    Engine::Image* avatar =
        Kit::Avatar(object, {side * 150, 0}, 104, local ? Kit::Player() : Kit::Opponent());
    view->avatarImage = Ref(avatar);
    // The border is the image on the avatar's parent object. The local player's view keeps this
    // reference empty.
    if (!local)
        view->opponentBorder = Ref(avatar->Owner().Parent()->GetComponent<Engine::Image>());
    view->displayNameText =
        Ref(Kit::Label(object, "Name", "", 36, Color::White(), {-side * 50, 24}, {300, 50}, true));
    view->gameAmountContainer = Ref(SlotRow(object, {-side * 50, -28}, {300, 40}, 12));
    return view;
}

// Builds the qualification card, which shows a single player against a target, and registers its
// view with the header manager.
void BuildQualification(SceneObject* header, TournamentHeaderManager* manager) {
    Engine::Image* card = Kit::Panel(header, "Qualification", {0, 0}, HEADER_SIZE, Kit::Card(), 48);
    SceneObject* object = &card->Owner();
    auto* view = object->AddComponent<TournamentQualificationView>();
    Common::LocalizedText::Localize(
        Kit::Label(object, "Title", "QUALIFICATION", 48, Kit::Gold(), {-150, 160}, {640, 64}, true),
        "Tournament/Qualification");
    view->chestView = Ref(Kit::Chest(object, "Chest", {365, 95}, 160));
    view->chestButtonHandler =
        Ref(Kit::ChestButton(object, "ChestButton", {365, 95}, {180, 170}, {-320, -10}, {400, 110}));
    auto* player = HeaderPlayer(object, "LocalUser", {-210, 70}, false, true);
    view->localPlayerView = Ref(player);
    view->progressText =
        Ref(Kit::Label(object, "Progress", "0/0", 50, Color::White(), {0, -25}, {600, 64}, true));
    view->progressBar = Ref(Kit::Bar(object, "ProgressBar", {0, -78}, {880, 40}, Kit::Gold()));
    view->mainObjectiveText = Ref(Kit::Label(object, "Objective", "", 34, Kit::Soft(), {0, -124}, {900, 50}));
    // Takes the same place as the objective text above, so the view has to show one of the two at
    // a time.
    view->waitNextStepText = Ref(Common::LocalizedText::Localize(
        Kit::Label(object, "WaitNextStep", "Qualified! The quarter-finals start soon", 34, Kit::Success(),
                   {0, -124}, {900, 50}, true),
        "Tournament/WaitQuarterFinals"));
    Engine::Image* timer = Kit::Panel(object, "Timer", {0, -168}, {440, 48}, Kit::CardDark(), 24);
    Common::LocalizedText::Localize(
        Kit::Label(&timer->Owner(), "Caption", "Ends in", 30, Kit::Soft(), {-100, 0}, {200, 50}), "EndsIn");
    view->timerText =
        Ref(Kit::Label(&timer->Owner(), "Text", "", 32, Color::White(), {100, 0}, {220, 50}, true));
    // The whole panel is handed over, so the caption can be hidden together with the time. The
    // matchup card gives its view only the time text.
    view->timerContainer = Ref(&timer->Owner());
    manager->qualificationView = Ref(view);
}

// Builds the card of a knock-out round: two mirrored players over one bar that shares out their
// scores.
void BuildMatchup(SceneObject* header, TournamentHeaderManager* manager) {
    Engine::Image* card = Kit::Panel(header, "Matchup", {0, 0}, HEADER_SIZE, Kit::Card(), 48);
    SceneObject* object = &card->Owner();
    auto* view = object->AddComponent<TournamentMatchupView>();
    view->roundTypeText =
        Ref(Kit::Label(object, "RoundType", "", 46, Kit::Gold(), {0, 165}, {800, 60}, true));
    auto* local = HeaderPlayer(object, "LocalUser", {-250, 78}, false, true);
    auto* opponent = HeaderPlayer(object, "Opponent", {250, 78}, true, false);
    Common::LocalizedText::Localize(
        Kit::Label(object, "Versus", "VS", 44, Kit::Gold(), {0, 78}, {60, 60}, true), "Versus");
    // The track itself has the opponent's colour and the fill the player's, so moving one edge
    // shows both shares.
    Engine::Image* track = Kit::Panel(object, "VersusBar", {0, -18}, {900, 52}, Kit::Opponent(), 26);
    SceneObject* fillObject = UIFactory::CreateObject("Fill", &track->Owner());
    auto* fill = fillObject->GetComponent<Engine::RectTransform>();
    UIFactory::AddImage(fillObject, Kit::Player(), 28)->raycastTarget = false;
    fill->SetPivot({0, 0.5f});
    // The right anchor is the local player's share: 0.5 covers 450 of the 900 units. The size
    // delta must stay zero, or the fill would no longer match its anchors.
    fill->SetAnchors({0, 0}, {0.5f, 1});
    fill->SetSizeDelta({0, 0});
    view->vsFill = Ref(fill);
    // Starts transparent and is 56 high on a 52 high track, so the flash reaches 2 units beyond
    // each edge.
    Engine::Image* flash =
        Kit::Panel(&track->Owner(), "Lighting", {0, 0}, {900, 56}, UiTheme::Transparent(), 28);
    auto* lighting = flash->Owner().AddComponent<TournamentMatchupProgressBarLighting>();
    lighting->flash = Ref(flash);
    view->lighting = Ref(lighting);
    // The scores hang on the track and not on the player panels, 70 units in from its ends.
    local->scoreText =
        Ref(Kit::Label(&track->Owner(), "LocalScore", "0", 38, Color::White(), {-380, 0}, {120, 56}, true));
    opponent->scoreText =
        Ref(Kit::Label(&track->Owner(), "OpponentScore", "0", 38, Color::White(), {380, 0}, {120, 56}, true));
    view->localPlayerView = Ref(local);
    view->opponentView = Ref(opponent);
    view->contextualText = Ref(Kit::Label(object, "Contextual", "", 34, Color::White(), {0, -80}, {920, 50}));
    view->mainObjectiveText = Ref(Kit::Label(object, "Objective", "", 30, Kit::Soft(), {0, -122}, {920, 44}));
    Engine::Image* timer = Kit::Panel(object, "Timer", {0, -168}, {440, 48}, Kit::CardDark(), 24);
    Common::LocalizedText::Localize(
        Kit::Label(&timer->Owner(), "Caption", "Ends in", 30, Kit::Soft(), {-100, 0}, {200, 50}), "EndsIn");
    view->timerText =
        Ref(Kit::Label(&timer->Owner(), "Text", "", 32, Color::White(), {100, 0}, {220, 50}, true));
    manager->matchupView = Ref(view);
}

// The card for the time between tournaments. Only the remaining time changes, so that label alone
// is wired; the rest is fixed art and localized text.
void BuildPending(SceneObject* header, TournamentHeaderManager* manager) {
    Engine::Image* card = Kit::Panel(header, "Pending", {0, 0}, HEADER_SIZE, Kit::Card(), 48);
    SceneObject* object = &card->Owner();
    auto* pending = object->AddComponent<TournamentPendingView>();
    Kit::Panel(object, "Trophy", {0, 95}, {170, 170}, Kit::Gold(), 85);
    Kit::Label(object, "Cup", "1", 100, Kit::Ink(), {0, 95}, {170, 170}, true);
    Common::LocalizedText::Localize(
        Kit::Label(object, "Title", "NEXT TOURNAMENT", 48, Color::White(), {0, -30}, {900, 64}, true),
        "Tournament/NextTournament");
    Common::LocalizedText::Localize(
        Kit::Label(object, "StartsIn", "starts in", 34, Kit::Soft(), {0, -85}, {900, 46}),
        "Tournament/PendingStartsIn");
    pending->remainingTimeText =
        Ref(Kit::Label(object, "RemainingTime", "", 60, Kit::Gold(), {0, -150}, {900, 80}, true));
    manager->pendingView = Ref(pending);
}

// One row of a node: small avatar, name, score and the game slots.
TournamentUserView* NodeRow(SceneObject* node, const char* name, float y) {
    Engine::Image* row = Kit::Panel(node, name, {0, y}, {NODE_SIZE.x, ROW_HEIGHT}, Kit::CardDark(), 20);
    SceneObject* object = &row->Owner();
    auto* view = object->AddComponent<TournamentUserView>();
    view->background = Ref(row);
    Engine::Image* avatar = Kit::Avatar(object, {-125, 0}, 50, Kit::Soft());
    view->avatarImage = Ref(avatar);
    // Unlike in the header, both rows get a border reference, because either of them may turn out
    // to hold the opponent.
    view->opponentBorder = Ref(avatar->Owner().Parent()->GetComponent<Engine::Image>());
    view->displayNameText =
        Ref(Kit::Label(object, "Name", "", 26, Color::White(), {-20, 11}, {150, 34}, true));
    view->displayNameText.Get()->alignment = Engine::TextAnchor::MiddleLeft;
    // Five small slots of 18 with four gaps of 5 fill the width of 110 exactly; more would spill
    // over.
    view->gameAmountContainer = Ref(SlotRow(object, {-45, -16}, {110, 20}, 5));
    // Replaces the slot template of the view, since the row leaves only 20 units of height for the
    // slots.
    view->matchupGameSlotTemplate = TournamentGameSlotView::SMALL_TEMPLATE_PATH;
    view->scoreText = Ref(Kit::Label(object, "Score", "0", 30, Kit::Gold(), {112, 0}, {90, 50}, true));
    Engine::Image* you = Kit::Panel(object, "You", {-125, 24}, {40, 20}, Kit::Player(), 10);
    Common::LocalizedText::Localize(
        Kit::Label(&you->Owner(), "Text", "YOU", 14, Color::White(), {0, 0}, {40, 20}, true),
        "Tournament/YouBadge");
    // The row is built before its player is known, so the badge is handed to the view instead of
    // being decided here.
    view->localUserWitnesses.push_back(Ref(&you->Owner()));
    return view;
}

void BuildNode(SceneObject* column, int index, float y) {
    SceneObject* object = Kit::Box(column, "Node" + std::to_string(index), {0, y}, NODE_SIZE);
    auto* node = object->AddComponent<TournamentMatchupNodeView>();
    // Half a row plus 3 puts the centres at y 34 and -34, which gives the gap of 6 between the
    // rows.
    auto* first = NodeRow(object, "Player1", ROW_HEIGHT / 2 + 3);
    auto* second = NodeRow(object, "Player2", -ROW_HEIGHT / 2 - 3);
    node->player1View = Ref(first);
    node->player2View = Ref(second);
    // The masks are the row objects themselves, so switching a mask switches the whole row and
    // what it contains.
    node->player1Mask = Ref(&first->Owner());
    node->player2Mask = Ref(&second->Owner());
    Engine::Image* accolade =
        Kit::Panel(object, "Accolade", {NODE_SIZE.x / 2 - 4, 0}, {34, 34}, Kit::Gold(), 17);
    Kit::Label(&accolade->Owner(), "Star", "*", 34, Kit::Ink(), {0, -4}, {34, 34}, true);
    // The star and the line start hidden, so a new node shows no win before its view has data.
    accolade->Owner().SetActive(false);
    node->localUserWinAccolade = Ref(accolade);
    // Columns are 345 apart and nodes 316 wide, which leaves a gap of 29. The line covers 160 to
    // 184 from the node's centre and so ends just short of the next column at 187.
    Engine::Image* line = Kit::Panel(object, "WinLine", {NODE_SIZE.x / 2 + 14, 0}, {24, 6}, Kit::Gold(), 3);
    line->Owner().SetActive(false);
    node->localUserWinLine = Ref(line);
}

TournamentRoundView* BuildColumn(SceneObject* tree, Type type, float x, const char* title) {
    SceneObject* column = Kit::Box(tree, std::string("Round") + ToString(type), {x, -22}, {NODE_SIZE.x, 600});
    // The numeric value of the round type is the number of nodes, so the enum's values must not be
    // renumbered freely.
    const int count = static_cast<int>(type);
    // Fewer nodes stand further apart: 4 give a spacing of 148 with y 222, 74, -74 and -222; 2
    // give 296 with y 148 and -148. Each node thus sits midway between the two that feed it, and a
    // single one lands at 0.
    const float spacing = 148.0f * (4.0f / static_cast<float>(count));
    for (int k = 0; k < count; ++k)
        BuildNode(column, k, spacing * (static_cast<float>(count - 1) / 2.0f - static_cast<float>(k)));
    // The nodes are not passed to the view, so they can be found only as children of this column.
    auto* view = column->AddComponent<TournamentRoundView>();
    // RoundViewOf finds the column by this value, so it has to be set for the page to fill it.
    view->RoundType = type;
    // the title is no node: it sits on the bracket, above the column
    Common::LocalizedText::Localize(Kit::Label(tree, std::string("Title") + ToString(type), title, 28,
                                               Kit::Gold(), {x, 300}, {NODE_SIZE.x, 40}, true),
                                    std::string("Tournament/Bracket/") + ToString(type));
    return view;
}

// Sits at the same height as the bracket because UpdateView shows only one of the two.
void BuildExplanations(SceneObject* root, TournamentTreeView* view) {
    Engine::Image* card = Kit::Panel(root, "Explanations", {0, TREE_Y}, {1000, 620}, Kit::Card(), 48);
    SceneObject* object = &card->Owner();
    Common::LocalizedText::Localize(
        Kit::Label(object, "Title", "HOW IT WORKS", 48, Kit::Gold(), {-150, 245}, {560, 64}, true),
        "Tournament/HowItWorks");
    // the level tournaments open at, beside the title
    Engine::Image* unlock = Kit::Panel(object, "UnlockLevel", {300, 245}, {330, 76}, Kit::CardDark(), 38);
    Common::LocalizedText::Localize(
        Kit::Label(&unlock->Owner(), "Caption", "From level", 30, Kit::Soft(), {-45, 0}, {210, 60}),
        "Tournament/FromLevel");
    Engine::Image* badge = Kit::Panel(&unlock->Owner(), "Badge", {115, 0}, {64, 64}, Kit::Player(), 32);
    // The label starts empty; its text is left to the component added to it here.
    Kit::Label(&badge->Owner(), "Level", "", 34, Color::White(), {0, 0}, {64, 64}, true)
        ->Owner()
        .AddComponent<TournamentUnlockedLevelView>();
    // Each pair is a localization term and the English text the label is created with.
    const std::pair<const char*, const char*> steps[] = {
        {"Tournament/HowItWorks/Qualify", "Reach the target score in your qualification games"},
        {"Tournament/HowItWorks/KnockOuts",
         "Beat your opponent's total in the quarter-finals, the semi-finals, then the final"},
        {"Tournament/HowItWorks/TimeLimit", "Each round has a time limit: play your games before it ends"},
        {"Tournament/HowItWorks/Chests", "Every round won opens a chest; the final wins the grand prize"}};
    // The bound must match the number of steps. Rows of 104 at a distance of 118 stand at y 125,
    // 7, -111 and -229; a fifth at -347 would fall outside the card, whose lower edge is at -310.
    for (int i = 0; i < 4; ++i) {
        Engine::Image* row = Kit::Panel(object, "Step" + std::to_string(i), {0, 125.0f - 118.0f * i},
                                        {920, 104}, Kit::CardDark(), 30);
        Engine::Image* number = Kit::Panel(&row->Owner(), "Number", {-400, 0}, {72, 72}, Kit::Gold(), 36);
        Kit::Label(&number->Owner(), "Text", std::to_string(i + 1), 40, Kit::Ink(), {0, 0}, {72, 72}, true);
        Common::LocalizedText::Localize(
            Kit::Label(&row->Owner(), "Text", steps[i].second, 32, Color::White(), {50, 0}, {780, 96}),
            steps[i].first);
    }
    view->explanationsContainer = Ref(object);
}

void RegisterSmallSlot() {
    // The small slot is the normal one with a smaller rectangle, so changes to the normal template
    // carry over. That template must be registered by the time a small slot is created.
    Engine::Resources::RegisterTemplate(TournamentGameSlotView::SMALL_TEMPLATE_PATH, [](SceneObject* parent) {
        SceneObject* slot = Engine::Resources::Instantiate(TournamentGameSlotView::TEMPLATE_PATH, parent);
        slot->GetComponent<Engine::RectTransform>()->SetSizeDelta({18, 18});
        return slot;
    });
}

} // namespace

SceneObject* TournamentTreeViewTemplate::Build(SceneObject* parent) {
    SceneObject* root = UIFactory::CreateObject(TournamentTreeView::TEMPLATE_PATH, parent);
    // Kept inactive until the end, so the components do not start working while their references
    // are still empty.
    root->SetActive(false);
    root->GetComponent<Engine::RectTransform>()->Stretch();
    auto* view = root->AddComponent<TournamentTreeView>();
    SceneObject* title = Kit::Box(root, "Title", {0, 700}, {1000, 90});
    Common::LocalizedText::Localize(
        Kit::Label(title, "Text", "TOURNAMENT", 64, Color::White(), {0, 0}, {1000, 90}, true),
        "Tournament/Title");

    SceneObject* header = Kit::Box(root, "Header", {0, HEADER_Y}, HEADER_SIZE);
    auto* manager = header->AddComponent<TournamentHeaderManager>();
    // The three cards have the same size and centre, so the manager is expected to show one at a
    // time.
    BuildQualification(header, manager);
    BuildMatchup(header, manager);
    BuildPending(header, manager);
    view->headerManager = Ref(manager);

    Engine::Image* treeCard = Kit::Panel(root, "Tree", {0, TREE_Y}, {1040, 660}, UiTheme::Inset(), 48);
    SceneObject* tree = &treeCard->Owner();
    // The columns run from left to right in playing order. The page finds them by type and not by
    // their place in this list.
    view->roundViews.push_back(Ref(BuildColumn(tree, Type::Quarter, -345, "QUARTER-FINALS")));
    view->roundViews.push_back(Ref(BuildColumn(tree, Type::Semi, 0, "SEMI-FINALS")));
    view->roundViews.push_back(Ref(BuildColumn(tree, Type::Final, 345, "FINAL")));
    view->treeContainer = Ref(tree);
    BuildExplanations(root, view);
    // Uses the builder of the road form, so the button is laid out in one place for both pages.
    TournamentRoadViewTemplate::BuildStartButton(root, view);
    root->SetActive(true);
    return root;
}

// Opens the file's local player builder to other templates, so their players get the same layout.
TournamentUserView* TournamentTreeViewTemplate::BuildHeaderPlayer(SceneObject* parent, const char* name,
                                                                  glm::vec2 centre, bool mirrored,
                                                                  bool local) {
    return HeaderPlayer(parent, name, centre, mirrored, local);
}

void TournamentTreeViewTemplate::Register() {
    // The slots come first, because the page's rows and the small slot template both depend on
    // them.
    TournamentGameSlotView::RegisterTemplate();
    RegisterSmallSlot();
    Engine::Resources::RegisterTemplate(TournamentTreeView::TEMPLATE_PATH, &Build);
}

} // namespace Quorvanel::Zolto
