/*
 * Builds the match screen in code as a tree of scene objects and links its components by hand.
 * Build creates the screen, then BuildMatch lays out the top bar, headers, dice rows, scorecard
 * and roll button around one GameController and one or two PlayerController sides. The controller
 * and the sides stay inactive until those parts exist, because each dice row also adds its dice to
 * its side. The player's dice row has to come before the roll button, which finds it by name.
 * Without an opponent its header, dice and cells are left out and the other parts keep their
 * positions.
 */
#include "game/matchengine/GameScreenTemplate.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Icons.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIParticleSystem.h"
#include "framework/localization/LocalizedText.h"
#include "framework/progression/PlayerProgressionIndicator.h"
#include "framework/progression/ProgressBar.h"
#include "framework/ui/BaseScreen.h"
#include "framework/ui/ToastArea.h"
#include "framework/ui/UITemplates.h"
#include "game/matchengine/CombinationBox.h"
#include "game/matchengine/CombinationScore.h"
#include "game/matchengine/DeterministicDie.h"
#include "game/matchengine/DieFaceGraphic.h"
#include "game/matchengine/DieLocker.h"
#include "game/matchengine/DieView.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreen.h"
#include "game/matchengine/GameScreenWidgets.h"
#include "game/matchengine/LeaderIndicator.h"
#include "game/matchengine/MatchLayout.h"
#include "game/matchengine/OpponentDiceZone.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchengine/PlayerInfosIndicator.h"
#include "game/matchengine/RollButton.h"
#include "game/matchengine/TopBar.h"
#include "game/matchengine/UpperSectionBonusIndicator.h"
#include "game/matchengine/UpperSectionBonusRoad.h"
#include "game/matchengine/ValidateButton.h"
#include "game/presentation/UiTheme.h"

#include <array>
#include <string>

namespace Quorvanel::Zolto {

namespace {

using L = MatchLayout;
// Anchors are fractions of the parent with y growing upwards, so offsets from TOP go down when
// negative: a row at -60 is near the card's top and one at -156 is a row lower.
constexpr glm::vec2 TOP{0.5f, 1.0f};
constexpr glm::vec2 CENTRE{0.5f, 0.5f};

// The screen draws over the black clear colour: a translucent panel with nothing behind it shows
// exactly as its colour premultiplied by its alpha, and an opaque one is filled without blending.
constexpr Engine::Color OverBlack(Engine::Color color) {
    // The alpha is folded into the colour: {0.04, 0.1, 0.14} at 0.9 becomes {0.036, 0.09, 0.126}
    // at alpha 1. A colour that is already opaque comes out unchanged.
    return {color.r * color.a, color.g * color.a, color.b * color.a, 1.0f};
}
constexpr Engine::Color CARD_COLOR = OverBlack({0.04f, 0.1f, 0.14f, 0.9f});
// The same for a translucent cell over the scorecard's panel.
constexpr Engine::Color OverCard(Engine::Color color) {
    // The card keeps the share the cell does not cover. For the opponent's cell, red 0.2 at alpha
    // 0.55 over the card's 0.036 gives 0.11 + 0.0162 = 0.1262. The result is right only for cells
    // lying directly on the scorecard, not on another panel.
    const float rest = 1.0f - color.a;
    return {color.r * color.a + CARD_COLOR.r * rest, color.g * color.a + CARD_COLOR.g * rest,
            color.b * color.a + CARD_COLOR.b * rest, 1.0f};
}

// The type builds the localization term and the asset path, so it decides what the row means; the
// label names the row's object and is the fallback text.
struct BoxName {
    DiceCombinationType type;
    const char* label;
};

// Array order is row order from the top. BONUS_Y in BuildScorecard leaves room for exactly six
// rows above the bonus line, so adding or removing an entry here means changing that 6 too.
constexpr std::array<BoxName, 6> UPPER{{{DiceCombinationType::Ones, "Ones"},
                                        {DiceCombinationType::Twos, "Twos"},
                                        {DiceCombinationType::Threes, "Threes"},
                                        {DiceCombinationType::Fours, "Fours"},
                                        {DiceCombinationType::Fives, "Fives"},
                                        {DiceCombinationType::Sixes, "Sixes"}}};
// The seventh row lands at -60 - 96 * 6 = -636, level with the bonus line that ends the left
// column, so both columns finish at the same height.
constexpr std::array<BoxName, 7> LOWER{{{DiceCombinationType::ThreeOfAKind, "3 of a kind"},
                                        {DiceCombinationType::FourOfAKind, "4 of a kind"},
                                        {DiceCombinationType::FullHouse, "Full house"},
                                        {DiceCombinationType::SmallStraight, "Sm. straight"},
                                        {DiceCombinationType::LargeStraight, "Lg. straight"},
                                        {DiceCombinationType::Zolto, "Zolto"},
                                        {DiceCombinationType::Chance, "Chance"}}};

// Fills side->dice as well as drawing the row, in left-to-right order, so index i there is the
// object Die i. Call it once per side and before the side wakes; a second call would append five
// more dice. Slots are centred on the middle one: a spacing of 196 gives -392, -196, 0, 196 and
// 392, and dice 170 wide leave gaps of 26.
Engine::SceneObject* BuildDiceRow(Engine::SceneObject* parent, const std::string& name,
                                  PlayerController* side, float y, float dieSize, float spacing) {
    Engine::SceneObject* row = L::Box(parent, name, TOP, {0, y}, {spacing * 5, dieSize});
    for (int i = 0; i < 5; ++i) {
        Engine::SceneObject* slot = L::Box(row, "Die" + std::to_string(i), CENTRE,
                                           {(static_cast<float>(i) - 2.0f) * spacing, 0}, {dieSize, dieSize});
        auto* view = slot->AddComponent<DieView>();
        Engine::SceneObject* faceObject = Engine::UIFactory::CreateStretched("Face", slot);
        auto* face = faceObject->AddComponent<DieFaceGraphic>();
        face->raycastTarget = false;
        face->shadow = false;
        Engine::SceneObject* dieObject = Engine::UIFactory::CreateStretched("Dice", slot);
        // A size delta is added to the span between the anchors. With the stretched anchors a 170
        // slot would give a die of 340; with both anchors at the centre the span is zero and the
        // delta is the size itself.
        dieObject->GetComponent<Engine::RectTransform>()->SetAnchors(CENTRE, CENTRE);
        dieObject->GetComponent<Engine::RectTransform>()->SetSizeDelta({dieSize, dieSize});
        auto* die = dieObject->AddComponent<DeterministicDie>();
        // every side's die has its locker; only the local side's accepts touches
        auto* hit = Engine::UIFactory::AddImage(slot, Engine::Color::Clear());
        hit->raycastTarget = side->IsLocalPlayer();
        auto* locker = slot->AddComponent<DieLocker>();
        // The button sits on the slot, next to the clear image, because that image is the surface
        // a touch hits. The opponent's dice get a button too, but with the image's raycast off no
        // touch on it gets there.
        locker->lockIndicator = Engine::WeakRef<Engine::Button>(slot->AddComponent<Engine::Button>());
        locker->die = Engine::WeakRef<DeterministicDie>(die);
        locker->playerController = Engine::WeakRef<PlayerController>(side);
        view->die = Engine::WeakRef<DeterministicDie>(die);
        view->face = Engine::WeakRef<DieFaceGraphic>(face);
        view->side = Engine::WeakRef<PlayerController>(side);
        side->dice.push_back(die);
    }
    return row;
}

// A crown drawn from panels: a gold band with three points above it.
Engine::SceneObject* BuildCrown(Engine::SceneObject* parent, glm::vec2 position) {
    Engine::SceneObject* crown = L::Box(parent, "Crown", CENTRE, position, {96, 72});
    L::Panel(crown, "Band", CENTRE, {0, -18}, {88, 30}, L::Accent, 6);
    for (int i = 0; i < 3; ++i) {
        // Spikes stand at -34, 0 and 34. Each spans -15 to 19 in height, so its foot overlaps the
        // band, whose top is at -3, and the round point, spanning 10 to 34, covers its tip without
        // a seam.
        const float x = (static_cast<float>(i) - 1.0f) * 34;
        L::Panel(crown, "Spike" + std::to_string(i), CENTRE, {x, 2}, {16, 34}, L::Accent, 4);
        L::Panel(crown, "Point" + std::to_string(i), CENTRE, {x, 22}, {24, 24}, L::Accent, 12);
    }
    L::Panel(crown, "Jewel", CENTRE, {0, -18}, {16, 16}, L::Opponent, 8);
    return crown;
}

// The side must already know whether it is local, since that picks the "ME" or "VS" text here. The
// parts are packed tightly across the 1040 width: the name spans -380 to 180, the crown 237 to 333
// and the score badge 335 to 505, so widening one means moving its neighbour.
void BuildHeader(Engine::SceneObject* parent, const std::string& name, float y, Engine::Color accent,
                 PlayerController* side, GameController* controller) {
    Engine::Image* panel = L::Panel(parent, name, TOP, {0, y}, {1040, 120}, OverBlack(L::PanelColor), 36);
    Engine::SceneObject* header = &panel->Owner();
    auto* indicator = header->AddComponent<PlayerInfosIndicator>();
    indicator->playerController = Engine::WeakRef<PlayerController>(side);
    indicator->avatarImage =
        Engine::WeakRef<Engine::Image>(L::Panel(header, "Avatar", CENTRE, {-445, 0}, {90, 90}, accent, 45));
    indicator->initialText = Engine::WeakRef<Engine::Text>(
        L::Label(header, "Initial", side->IsLocalPlayer() ? "ME" : "VS", 34,
                 Engine::Color(0.05f, 0.1f, 0.12f, 1), CENTRE, {-445, 0}, {90, 90}, true));
    Engine::Text* nameText =
        L::Label(header, "Name", "", 52, L::TextLight, CENTRE, {-100, 0}, {560, 90}, true);
    nameText->alignment = Engine::TextAnchor::MiddleLeft;
    indicator->nameText = Engine::WeakRef<Engine::Text>(nameText);
    L::Panel(header, "ScoreBadge", CENTRE, {420, 0}, {170, 90}, accent, 28);
    indicator->scoreLabel = Engine::WeakRef<Engine::Text>(L::Label(
        header, "Score", "0", 58, Engine::Color(0.05f, 0.1f, 0.12f, 1), CENTRE, {420, 0}, {170, 90}, true));
    auto* leader = header->AddComponent<LeaderIndicator>();
    leader->crown = Engine::WeakRef<Engine::SceneObject>(BuildCrown(header, {285, 0}));
    leader->playerController = Engine::WeakRef<PlayerController>(side);
    leader->gameController = Engine::WeakRef<GameController>(controller);
}

// Sets only what the cells of both sides have in common. The caller still has to attach the labels
// and the bonus badge: a player cell gets a selected and a validated score, an opponent cell only
// a validated one.
CombinationScore* AddCell(Engine::SceneObject* object, PlayerController* side, GameController* controller,
                          DiceCombinationType type, bool opponent) {
    auto* cell = object->AddComponent<CombinationScore>();
    cell->playerController = Engine::WeakRef<PlayerController>(side);
    cell->gameController = Engine::WeakRef<GameController>(controller);
    cell->type = type;
    cell->isOpponentCell = opponent;
    return cell;
}

// Starts hidden, and is returned so that the cell can hold it as its bonus container. Both callers
// put it 34 above the centre of a cell 80 high, so the badge spans 17 to 51 and juts 11 over the
// cell's top edge at 40.
Engine::SceneObject* BuildBadge(Engine::SceneObject* parent, glm::vec2 position) {
    Engine::Image* badge =
        L::Panel(parent, "ZoltoBonus", CENTRE, position, {72, 34}, Engine::Color(1, 0.4f, 0.75f, 1), 17);
    L::Label(&badge->Owner(), "Text", "+100", 24, L::TextLight, CENTRE, {0, 0}, {72, 34}, true);
    badge->Owner().SetActive(false);
    return &badge->Owner();
}

// Stacks three panels of equal size for the empty, selectable and saved states. ValidateButton
// receives the panels and CombinationScore the labels inside them; both sit on the same object and
// must be given the same type and side.
void BuildPlayerCell(Engine::SceneObject* rowObject, DiceCombinationType type, PlayerController* player,
                     GameController* controller, float height) {
    Engine::SceneObject* cellObject = L::Box(rowObject, "PlayerCell", CENTRE, {78, 0}, {130, height});
    // The touch area belongs to the cell itself, so it stays the same whichever state panel is
    // showing.
    auto* hit = Engine::UIFactory::AddImage(cellObject, Engine::Color::Clear());
    hit->raycastTarget = true;
    auto* button = cellObject->AddComponent<Engine::Button>();
    auto* validate = cellObject->AddComponent<ValidateButton>();
    validate->playerController = Engine::WeakRef<PlayerController>(player);
    validate->type = type;
    validate->button = Engine::WeakRef<Engine::Button>(button);
    Engine::Image* empty =
        L::Panel(cellObject, "Empty", CENTRE, {0, 0}, {130, height}, L::PanelLightColor, 18);
    Engine::Image* select =
        L::Panel(cellObject, "Select", CENTRE, {0, 0}, {130, height}, ValidateButton::FG_NORMAL, 18);
    Engine::Image* saved = L::Panel(cellObject, "Saved", CENTRE, {0, 0}, {130, height},
                                    Engine::Color(0.07f, 0.16f, 0.22f, 1), 18);
    validate->emptyState = Engine::WeakRef<Engine::SceneObject>(&empty->Owner());
    validate->selectButton = Engine::WeakRef<Engine::SceneObject>(&select->Owner());
    validate->savedState = Engine::WeakRef<Engine::SceneObject>(&saved->Owner());
    validate->selectButtonForeground = Engine::WeakRef<Engine::Image>(select);
    auto* cell = AddCell(cellObject, player, controller, type, false);
    // Each score label is a child of its state's panel, so hiding the panel hides its number as
    // well and no separate switch is needed.
    cell->selectedScore = Engine::WeakRef<Engine::Text>(L::Label(&select->Owner(), "Score", "", 46,
                                                                 Engine::Color(0.45f, 0.3f, 0.05f, 1), CENTRE,
                                                                 {0, 0}, {130, height}, true));
    cell->validatedScore = Engine::WeakRef<Engine::Text>(
        L::Label(&saved->Owner(), "Score", "", 46, L::TextLight, CENTRE, {0, 0}, {130, height}, true));
    // Attached to the cell rather than to a state panel, so that switching between the panels does
    // not hide the badge.
    cell->zoltoBonusContainer =
        Engine::WeakRef<Engine::SceneObject>(BuildBadge(cellObject, {0, height / 2 - 6}));
}

// Takes the table as a pointer and a length so that the arrays of six and of seven can share it.
// Row i sits at top - 96 * i, so with a top of -60 the third row is at -252. Inside the 500-wide
// row the name spans -245 to 5, the player's cell 13 to 143 and the opponent's 155 to 245.
void BuildScorecardColumn(Engine::SceneObject* card, const BoxName* boxes, std::size_t count, float x,
                          float top, PlayerController* player, PlayerController* opponent,
                          GameController* controller) {
    constexpr float ROW = 96;
    for (std::size_t i = 0; i < count; ++i) {
        const float y = top - ROW * static_cast<float>(i);
        Engine::SceneObject* rowObject =
            L::Box(card, std::string("Row") + boxes[i].label, TOP, {x, y}, {500, ROW - 10});
        auto* name =
            L::Label(rowObject, "Name", boxes[i].label, 36, L::TextLight, CENTRE, {-120, 0}, {250, ROW - 10});
        name->alignment = Engine::TextAnchor::MiddleLeft;
        // the box's title in the current language; the short English name when the table has none
        // the scorecard's short name has its own term: the box's title ("Three Of A Kind") does not fit a row
        Common::LocalizedText::Bind(name, "Scorecard/" + ToString(boxes[i].type), boxes[i].label);
        // the row's name is its icon: a touch opens the box's description
        name->raycastTarget = true;
        auto* row = rowObject->AddComponent<CombinationBox>();
        row->icon = Engine::WeakRef<Engine::Button>(name->Owner().AddComponent<Engine::Button>());
        // The path uses the type's ToString spelling, not the label, so rewording a label leaves
        // the lookup alone while renaming a type requires the asset's name to follow.
        row->combination =
            Engine::Resources::Load<DiceCombinationSO>("Combinations/" + ToString(boxes[i].type));
        row->gameController = Engine::WeakRef<GameController>(controller);
        BuildPlayerCell(rowObject, boxes[i].type, player, controller, ROW - 16);
        // Without an opponent the row ends here, with the player's cell in its usual place.
        // Anything a row needs in both cases has to go above this line.
        if (opponent == nullptr)
            continue;
        Engine::Image* opponentCell = L::Panel(rowObject, "OpponentCell", CENTRE, {200, 0}, {90, ROW - 16},
                                               OverCard(Engine::Color(0.2f, 0.1f, 0.12f, 0.55f)), 18);
        // The opponent's cell only displays: it has no Button, no ValidateButton and no
        // selectedScore label, so code working on a CombinationScore cannot count on that label
        // being set.
        auto* cell = AddCell(&opponentCell->Owner(), opponent, controller, boxes[i].type, true);
        cell->validatedScore = Engine::WeakRef<Engine::Text>(L::Label(
            &opponentCell->Owner(), "Score", "", 38, L::Opponent, CENTRE, {0, 0}, {90, ROW - 16}, true));
        cell->zoltoBonusContainer =
            Engine::WeakRef<Engine::SceneObject>(BuildBadge(&opponentCell->Owner(), {0, (ROW - 16) / 2 - 6}));
    }
}

// Returns the indicator so that the caller can attach a road to it. Proportions follow size: 80
// gives a box 144 by 80 and a bar 128 wide resting on the bottom edge, from -40 to -30. The label
// is 12 shorter than the box and lifted by 6, so it ends at -28, just clear of the bar.
UpperSectionBonusIndicator* BuildBonus(Engine::SceneObject* parent, const std::string& name,
                                       glm::vec2 position, float size, float fontSize, Engine::Color color,
                                       PlayerController* side, GameController* controller) {
    Engine::SceneObject* object = L::Box(parent, name, CENTRE, position, {size * 1.8f, size});
    auto* bonus = object->AddComponent<UpperSectionBonusIndicator>();
    L::Panel(object, "Track", CENTRE, {0, -size / 2 + 5}, {size * 1.6f, 10}, L::PanelLightColor, 5);
    Engine::Image* fill = L::Panel(object, "Fill", CENTRE, {0, -size / 2 + 5}, {size * 1.6f, 10}, color, 5);
    // As a filled image the bar is revealed by its amount and not resized. Starting at 0 leaves
    // just the track visible until a share is set.
    fill->type = Engine::ImageType::Filled;
    fill->fillMethod = Engine::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    bonus->circleFillImage = Engine::WeakRef<Engine::Image>(fill);
    bonus->bonusLabel = Engine::WeakRef<Engine::Text>(L::Label(
        object, "Label", "0/63", fontSize, L::TextLight, CENTRE, {0, 6}, {size * 1.8f, size - 12}, true));
    bonus->playerController = Engine::WeakRef<PlayerController>(side);
    bonus->gameController = Engine::WeakRef<GameController>(controller);
    return bonus;
}

// The road runs down the gap between the player's and the opponent's cells, from the rows to the bonus.
UpperSectionBonusRoad* BuildBonusRoad(Engine::SceneObject* card, float bonusY) {
    // The x comes from the left column: its centre is -262, and the gap between the two cells runs
    // from 143 to 155 inside a row, with its middle at 149, so -262 + 149 = -113. Moving the
    // column or either cell means working this out again.
    Engine::SceneObject* object = L::Box(card, "UpperBonusRoad", TOP, {-113, bonusY}, {8, 1});
    auto* road = object->AddComponent<UpperSectionBonusRoad>();
    Engine::Image* fill = L::Panel(object, "Fill", CENTRE, {0, 0}, {8, 1}, L::Player, 4);
    fill->raycastTarget = false;
    // Anchored to the parent's corners with zero offsets, the fill takes whatever size the road's
    // rectangle has, so resizing the road is enough and the height of 1 given here does not limit
    // it.
    if (auto* rect = fill->Owner().GetComponent<Engine::RectTransform>()) {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    fill->type = Engine::ImageType::Filled;
    fill->fillMethod = Engine::FillMethod::Vertical;
    fill->SetFillAmount(0);
    road->fillImage = Engine::WeakRef<Engine::Image>(fill);
    return road;
}

void BuildScorecard(Engine::SceneObject* parent, PlayerController* player, PlayerController* opponent,
                    GameController* controller) {
    Engine::Image* panel = L::Panel(parent, "Scorecard", TOP, {0, -830}, {1040, 760}, CARD_COLOR, 40);
    Engine::SceneObject* card = &panel->Owner();
    BuildScorecardColumn(card, UPPER.data(), UPPER.size(), -262, -60, player, opponent, controller);
    BuildScorecardColumn(card, LOWER.data(), LOWER.size(), 262, -60, player, opponent, controller);
    // Repeats the columns' top of -60 and row height of 96, giving -636, the slot right after the
    // sixth row. These numbers must change together with those in BuildScorecardColumn and the two
    // calls above.
    constexpr float BONUS_Y = -60 - 96 * 6;
    UpperSectionBonusRoad* road = BuildBonusRoad(card, BONUS_Y);
    Engine::SceneObject* bonus = L::Box(card, "UpperBonus", TOP, {-262, BONUS_Y}, {500, 86});
    auto* bonusName = L::Label(bonus, "Name", "Bonus +35", 34, L::Accent, CENTRE, {-120, 0}, {250, 86}, true);
    bonusName->alignment = Engine::TextAnchor::MiddleLeft;
    Common::LocalizedText::Bind(bonusName, "Scorecard/UpperBonus", "Bonus +35");
    // The player's indicator alone gets the road; the opponent's, built below, keeps its bonusRoad
    // unset.
    BuildBonus(bonus, "Player", {90, 0}, 80, 34, L::Player, player, controller)->bonusRoad =
        Engine::WeakRef<UpperSectionBonusRoad>(road);
    if (opponent != nullptr)
        BuildBonus(bonus, "Opponent", {200, 0}, 60, 24, L::Opponent, opponent, controller);
}

// Offsets run from -520 to 520 across the bar. The XP bonus text takes -320 to -20 and the level
// box 100 to 500; the gap between them is the slot PlaceInTopBarSlot uses, so nothing else should
// be put there.
TopBar* BuildTopBar(Engine::SceneObject* parent) {
    Engine::SceneObject* bar = L::Box(parent, GameScreenTemplate::TOP_BAR_PATH, TOP, {0, -80}, {1040, 120});
    auto* topBar = bar->AddComponent<TopBar>();
    Engine::Button* settings = L::Button(bar, "SettingsButton", "II", OverBlack(L::PanelColor), L::TextLight,
                                         52, CENTRE, {-460, 0}, {110, 110});
    topBar->settingsButton = Engine::WeakRef<Engine::Button>(settings);
    Engine::SceneObject* level = L::Box(bar, "PlayerProgressionIndicator", CENTRE, {300, 0}, {400, 100});
    auto* indicator = level->AddComponent<Common::PlayerProgressionIndicator>();
    Engine::Image* badge = L::Panel(level, "Badge", CENTRE, {-150, 0}, {96, 96}, L::Accent, 48);
    indicator->icon = &badge->Owner().Transform();
    indicator->levelLabel = L::Label(level, "Level", "1", 46, Engine::Color(0.1f, 0.05f, 0, 1), CENTRE,
                                     {-150, 0}, {96, 96}, true);
    L::Panel(level, "Track", CENTRE, {50, 0}, {280, 34}, L::PanelColor, 17);
    // Covers exactly the same rectangle as the track below it, so at an amount of 0.5 half of the
    // bar is coloured and the track shows on the other half.
    Engine::Image* fill = L::Panel(level, "Fill", CENTRE, {50, 0}, {280, 34}, L::Player, 17);
    // the bar shows the share of the level reached, not a full track
    fill->type = Engine::ImageType::Filled;
    fill->fillMethod = Engine::FillMethod::Horizontal;
    auto* progress = level->AddComponent<Common::ProgressBar>();
    progress->bar = fill;
    indicator->progressBar = progress;
    indicator->xpLabel = L::Label(level, "Xp", "", 26, L::TextLight, CENTRE, {50, 0}, {280, 34});
    topBar->progressIndicator = Engine::WeakRef<Common::PlayerProgressionIndicator>(indicator);
    Engine::Text* bonus = L::Label(bar, "XpBonus", "", 44, L::Accent, CENTRE, {-170, 0}, {300, 100}, true);
    bonus->Owner().SetActive(false);
    topBar->xpBonusLabel = Engine::WeakRef<Engine::Text>(bonus);
    Engine::SceneObject* doubleCrowns = L::Box(bar, "DoubleCrownsIcon", CENTRE, {-345, 0}, {110, 110});
    L::Panel(doubleCrowns, "Back", CENTRE, {0, 0}, {104, 104}, L::PanelColor, 52);
    // At 0.7 the 96 by 72 crown shrinks to about 67 by 50. Raised by 12, it leaves the lower part
    // of the round back for the factor text.
    BuildCrown(doubleCrowns, {0, 12})->Transform().SetLocalScale({0.7f, 0.7f, 1});
    L::Label(doubleCrowns, "Factor", "x2", 34, L::Accent, CENTRE, {0, -28}, {100, 40}, true);
    topBar->doubleCrownsIcon = Engine::WeakRef<Engine::SceneObject>(doubleCrowns);
    return topBar;
}

// A bonus kind's badge on the button's top-left corner, hidden until the button offers that kind.
Engine::WeakRef<Engine::CanvasGroup> BuildRollKindIcon(Engine::SceneObject* button, const std::string& name,
                                                       const char* icon) {
    // The button is 640 by 170, so its corner is at -320, 85. A badge of 100 centred at -300, 78
    // covers that corner and hangs over both edges.
    Engine::SceneObject* object = L::Box(button, name, CENTRE, {-300, 78}, {100, 100});
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    // The badge lies over part of the button, so it must let touches through or that corner would
    // stop responding.
    group->blocksRaycasts = false;
    Engine::Image* back = L::Panel(object, "Back", CENTRE, {0, 0}, {100, 100}, Engine::Color(1, 1, 1, 1), 50);
    back->raycastTarget = false;
    // a symbol is tinted; an emoji keeps its colours
    const auto glyph = Engine::Icons::Find(icon);
    const bool emoji = glyph && glyph->font == Engine::Icons::Font::Emoji;
    Engine::Image* picture = L::Panel(object, "Icon", CENTRE, {0, 0}, {72, 72},
                                      emoji ? Engine::Color::White() : Engine::Color(0.2f, 0.1f, 0, 1), 0);
    picture->sprite = Engine::Icons::Get(icon);
    picture->raycastTarget = false;
    return Engine::WeakRef<Engine::CanvasGroup>(group);
}

// The "PlayerDice" row must already be under root: the search result is used without a null check.
// The lockers are collected here once, so dice added to that row later would not be in the
// button's list.
void BuildRollButton(Engine::SceneObject* root, PlayerController* player, GameController* controller) {
    Engine::Button* roll =
        L::Button(root, "RollButton", "ROLL", L::Accent, UiTheme::Ink(), 70, TOP, {0, -1700}, {640, 170});
    auto* view = roll->Owner().AddComponent<RollButton>();
    view->playerController = Engine::WeakRef<PlayerController>(player);
    view->gameController = Engine::WeakRef<GameController>(controller);
    view->button = Engine::WeakRef<Engine::Button>(roll);
    view->background = Engine::WeakRef<Engine::Image>(roll->Owner().GetComponent<Engine::Image>());
    // Looked up before the "Kind" label is added below, so the search cannot return that one by
    // mistake.
    view->label = Engine::WeakRef<Engine::Text>(roll->Owner().GetComponentInChildren<Engine::Text>(true));
    if (auto* label = view->label.Get()) {
        label->fontStyle = Engine::FontStyle::Bold;
        // Raised by 12 so that the smaller kind line, centred at -52, has room beneath it.
        L::Place(&label->Owner(), CENTRE, {0, 12}, {600, 100});
    }
    view->kindLabel = Engine::WeakRef<Engine::Text>(
        L::Label(&roll->Owner(), "Kind", "", 34, UiTheme::Ink(), CENTRE, {0, -52}, {600, 44}, true));
    for (auto* locker : root->FindChild("PlayerDice")->GetComponentsInChildren<DieLocker>(true))
        view->playerDice.push_back(Engine::WeakRef<DieLocker>(locker));
    view->freeIcon = BuildRollKindIcon(&roll->Owner(), "FreeIcon", "gift");
    view->extraIcon = BuildRollKindIcon(&roll->Owner(), "ExtraIcon", "rolls");
    view->adsIcon = BuildRollKindIcon(&roll->Owner(), "AdsIcon", "play_arrow");
    Engine::SceneObject* sparks = L::Box(&roll->Owner(), "BonusParticles", CENTRE, {0, 0}, {10, 10});
    auto* particles = sparks->AddComponent<Engine::UIParticleSystem>();
    particles->lifetime = 0.6f;
    particles->speed = 420.0f;
    particles->spread = 220.0f;
    particles->startSize = 20.0f;
    particles->colors = {Engine::Color::White(), L::Accent};
    view->bonusParticles = Engine::WeakRef<Engine::UIParticleSystem>(particles);
    Engine::SceneObject* dots = L::Box(root, "RollsIndicator", TOP, {0, -1822}, {200, 50});
    auto* indicator = dots->AddComponent<RollsIndicator>();
    for (int i = 0; i < 3; ++i) {
        L::Panel(dots, "Slot" + std::to_string(i), CENTRE, {(static_cast<float>(i) - 1.0f) * 60, 0}, {40, 40},
                 L::PanelLightColor, 20);
    }
    // The lit dots take the same places as the slots, -60, 0 and 60, and are created after them so
    // that they lie on top. Hiding one uncovers its empty slot. Only these go into rollElements;
    // the slots are fixed background.
    for (int i = 0; i < 3; ++i) {
        Engine::Image* element = L::Panel(dots, "Roll" + std::to_string(i), CENTRE,
                                          {(static_cast<float>(i) - 1.0f) * 60, 0}, {40, 40}, L::Accent, 20);
        indicator->rollElements.push_back(Engine::WeakRef<Engine::Image>(element));
    }
    // Called once the three dots are in the list, so that the starting state for zero covers them
    // all.
    indicator->UpdateView(0);
    view->rollsIndicator = Engine::WeakRef<RollsIndicator>(indicator);
}

} // namespace

// Stores a pointer to Build under the screen's key; no object is created until the template is
// instantiated.
void GameScreenTemplate::Register() {
    Engine::Resources::RegisterTemplate(GameScreen::TEMPLATE_PATH, &Build);
}

// The screen component is on the root before BuildMatch runs, which lets BuildMatch find it there
// and register the dice rows for hiding. The widgets specific to this screen come after the match,
// so they can rely on its objects being in place.
Engine::SceneObject* GameScreenTemplate::Build(Engine::SceneObject* parent) {
    auto* screen = Common::UITemplates::BeginElement<GameScreen>(GameScreen::TEMPLATE_PATH, parent,
                                                                 Common::UIElementAnimations::Screen());
    screen->settingsButton = BuildMatch(&screen->Owner(), true);
    GameScreenWidgets::BuildAll(&screen->Owner(), GameScreenWidgets::Screens::GameScreen);
    return Common::UITemplates::Finish(screen);
}

// Puts a complete match under root and returns the settings button for the caller to keep. With
// withOpponent false, the opponent pointer stays null in the controller and the scorecard, so code
// using it has to allow for that. Root need not be a BaseScreen; without one, the step that hides
// dice on capture is skipped.
Engine::WeakRef<Engine::Button> GameScreenTemplate::BuildMatch(Engine::SceneObject* root, bool withOpponent) {
    TopBar* topBar = BuildTopBar(root);
    Engine::SceneObject* match = Engine::UIFactory::CreateObject("GameController", root);
    // the controller wakes with its sides set, and the sides once their dice are known
    match->SetActive(false);
    Engine::SceneObject* playerObject = Engine::UIFactory::CreateObject("Player", match);
    // the sides are filled before they wake: their dice must be known by then
    playerObject->SetActive(false);
    auto* player = playerObject->AddComponent<PlayerController>();
    // Set before any header or dice row is built, because those ask the side whether it is local
    // to choose the avatar text and to let its dice take touches.
    player->isLocalPlayer = true;
    Engine::SceneObject* opponentObject = nullptr;
    PlayerController* opponent = nullptr;
    if (withOpponent) {
        opponentObject = Engine::UIFactory::CreateObject("Opponent", match);
        opponentObject->SetActive(false);
        opponent = opponentObject->AddComponent<PlayerController>();
    }

    // Created before the parts of the screen, since the headers, cells and roll button store a
    // reference to it. Its object is still inactive, so the sides can be assigned before it wakes.
    auto* controller = match->AddComponent<GameController>();
    controller->player = player;
    controller->opponent = opponent;
    controller->xpPerCategoryWonOrEquals = 2;
    if (opponent != nullptr) {
        BuildHeader(root, "OpponentHeader", -220, L::Opponent, opponent, controller);
        Engine::SceneObject* zone = BuildDiceRow(root, "OpponentDice", opponent, -355, 100, 118);
        auto* zoneGroup = zone->AddComponent<Engine::CanvasGroup>();
        zoneGroup->blocksRaycasts = false;
        zone->AddComponent<OpponentDiceZone>()->canvasGroup = Engine::WeakRef<Engine::CanvasGroup>(zoneGroup);
    }
    BuildScorecard(root, player, opponent, controller);
    BuildHeader(root, "PlayerHeader", -1295, L::Player, player, controller);
    BuildDiceRow(root, "PlayerDice", player, -1480, 170, 196);
    // the missions' toasts pass over the player's dice row: clear of the top bar's level and XP, and empty
    // after each box and at the end of the match, when the missions move
    L::Box(root, "ToastArea", TOP, {0, -1480}, {960, 220})->AddComponent<Common::ToastArea>();
    // Comes after the player's dice row, whose lockers it collects.
    BuildRollButton(root, player, controller);

    // The sides are switched on while their parent is still off, so nothing under it runs yet;
    // activating the match object afterwards wakes the controller and its sides together, with
    // dice and references complete.
    playerObject->SetActive(true);
    if (opponentObject != nullptr)
        opponentObject->SetActive(true);
    match->SetActive(true);
    // Added here and not in Build, so that any screen made through BuildMatch gets the widgets
    // common to all matches.
    GameScreenWidgets::BuildAll(root, GameScreenWidgets::Screens::EveryMatch);
    // the dice are hidden once the match's end lays its blurred capture over the screen
    if (auto* screen = root->GetComponent<Common::BaseScreen>())
        for (const char* dice : {"PlayerDice", "OpponentDice"})
            if (Engine::SceneObject* row = root->FindChild(dice))
                screen->disabledOnCapture.emplace_back(row);
    return topBar->settingsButton;
}

void GameScreenTemplate::PlaceInTopBarSlot(Engine::SceneObject* widget) {
    // In the top bar's coordinates this spans -15 to 95, between the XP bonus text ending at -20
    // and the level box starting at 100. The widget should be a child of the bar, as the offset is
    // taken from its parent's centre.
    L::Place(widget, CENTRE, {40, 0}, {110, 90});
}

} // namespace Quorvanel::Zolto
