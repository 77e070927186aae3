#include "game/matchengine/GameScreenTemplate.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/progression/PlayerProgressionIndicator.h"
#include "framework/progression/ProgressBar.h"
#include "framework/ui/UITemplates.h"
#include "game/matchengine/DeterministicDie.h"
#include "game/matchengine/DieFaceGraphic.h"
#include "game/matchengine/DieView.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreen.h"
#include "game/matchengine/MatchLayout.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchengine/RollButtonView.h"
#include "game/matchengine/ScorecardView.h"
#include "game/matchengine/TopBar.h"

#include <array>
#include <string>

namespace Quorvanel::Zolto {

namespace {

using L = MatchLayout;
constexpr glm::vec2 TOP{0.5f, 1.0f};
constexpr glm::vec2 CENTRE{0.5f, 0.5f};

struct BoxName {
    DiceCombinationType type;
    const char* label;
};

constexpr std::array<BoxName, 6> UPPER{{{DiceCombinationType::Ones, "Ones"},
                                        {DiceCombinationType::Twos, "Twos"},
                                        {DiceCombinationType::Threes, "Threes"},
                                        {DiceCombinationType::Fours, "Fours"},
                                        {DiceCombinationType::Fives, "Fives"},
                                        {DiceCombinationType::Sixes, "Sixes"}}};
constexpr std::array<BoxName, 7> LOWER{{{DiceCombinationType::ThreeOfAKind, "3 of a kind"},
                                        {DiceCombinationType::FourOfAKind, "4 of a kind"},
                                        {DiceCombinationType::FullHouse, "Full house"},
                                        {DiceCombinationType::SmallStraight, "Sm. straight"},
                                        {DiceCombinationType::LargeStraight, "Lg. straight"},
                                        {DiceCombinationType::Zolto, "Zolto"},
                                        {DiceCombinationType::Chance, "Chance"}}};

void BuildDiceRow(Engine::SceneObject* parent, const std::string& name, PlayerController* side, float y,
                  float dieSize, float spacing, bool tappable) {
    Engine::SceneObject* row = L::Box(parent, name, TOP, {0, y}, {spacing * 5, dieSize});
    for (int i = 0; i < 5; ++i) {
        Engine::SceneObject* slot = L::Box(row, "Die" + std::to_string(i), CENTRE,
                                           {(static_cast<float>(i) - 2.0f) * spacing, 0}, {dieSize, dieSize});
        auto* view = slot->AddComponent<DieView>();
        Engine::SceneObject* faceObject = Engine::UIFactory::CreateStretched("Face", slot);
        auto* face = faceObject->AddComponent<DieFaceGraphic>();
        face->raycastTarget = false;
        Engine::SceneObject* dieObject = Engine::UIFactory::CreateStretched("Dice", slot);
        dieObject->GetComponent<Engine::RectTransform>()->SetAnchors(CENTRE, CENTRE);
        dieObject->GetComponent<Engine::RectTransform>()->SetSizeDelta({dieSize, dieSize});
        auto* die = dieObject->AddComponent<DeterministicDie>();
        if (tappable) {
            auto* hit = Engine::UIFactory::AddImage(slot, Engine::Color::Clear());
            hit->raycastTarget = true;
            view->button = Engine::WeakRef<Engine::Button>(slot->AddComponent<Engine::Button>());
        }
        view->die = Engine::WeakRef<DeterministicDie>(die);
        view->face = Engine::WeakRef<DieFaceGraphic>(face);
        view->side = Engine::WeakRef<PlayerController>(side);
        side->dice.push_back(die);
    }
}

Engine::SceneObject* BuildHeader(Engine::SceneObject* parent, const std::string& name, float y,
                                 Engine::Color accent, Engine::Text*& nameText, Engine::Text*& totalText) {
    Engine::Image* panel = L::Panel(parent, name, TOP, {0, y}, {1040, 120}, L::PanelColor, 36);
    Engine::SceneObject* header = &panel->Owner();
    L::Panel(header, "Avatar", CENTRE, {-445, 0}, {90, 90}, accent, 45);
    nameText = L::Label(header, "Name", "", 52, L::TextLight, CENTRE, {-120, 0}, {560, 90}, true);
    nameText->alignment = Engine::TextAnchor::MiddleLeft;
    nameText->Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-100, 0});
    L::Panel(header, "ScoreBadge", CENTRE, {420, 0}, {170, 90}, accent, 28);
    totalText = L::Label(header, "Score", "0", 58, Engine::Color(0.05f, 0.1f, 0.12f, 1), CENTRE, {420, 0},
                         {170, 90}, true);
    return header;
}

void BuildScorecardColumn(Engine::SceneObject* card, ScorecardView* view, const BoxName* boxes,
                          std::size_t count, float x, float top) {
    constexpr float ROW = 96;
    for (std::size_t i = 0; i < count; ++i) {
        const float y = top - ROW * static_cast<float>(i);
        Engine::SceneObject* rowObject =
            L::Box(card, std::string("Row") + boxes[i].label, TOP, {x, y}, {500, ROW - 10});
        auto* name =
            L::Label(rowObject, "Name", boxes[i].label, 36, L::TextLight, CENTRE, {-120, 0}, {250, ROW - 10});
        name->alignment = Engine::TextAnchor::MiddleLeft;
        ScorecardView::Row row;
        row.type = boxes[i].type;
        Engine::Button* cell = L::Button(rowObject, "PlayerCell", "", L::PanelLightColor, L::TextLight, 44,
                                         CENTRE, {90, 0}, {140, ROW - 16});
        row.playerCell = Engine::WeakRef<Engine::Button>(cell);
        row.playerBackground = Engine::WeakRef<Engine::Image>(cell->Owner().GetComponent<Engine::Image>());
        row.playerScore =
            Engine::WeakRef<Engine::Text>(cell->Owner().GetComponentInChildren<Engine::Text>(true));
        if (auto* text = row.playerScore.Get())
            text->fontStyle = Engine::FontStyle::Bold;
        L::Panel(rowObject, "OpponentCellBackground", CENTRE, {200, 0}, {90, ROW - 16},
                 Engine::Color(0.2f, 0.1f, 0.12f, 0.55f), 18);
        row.opponentScore = Engine::WeakRef<Engine::Text>(
            L::Label(rowObject, "OpponentCell", "", 38, L::Opponent, CENTRE, {200, 0}, {90, ROW - 16}));
        view->rows.push_back(row);
    }
}

void BuildScorecard(Engine::SceneObject* parent, PlayerController* player, PlayerController* opponent,
                    Engine::Text* playerName, Engine::Text* playerTotal, Engine::Text* opponentName,
                    Engine::Text* opponentTotal) {
    Engine::Image* panel = L::Panel(parent, "Scorecard", TOP, {0, -830}, {1040, 760},
                                    Engine::Color(0.04f, 0.1f, 0.14f, 0.9f), 40);
    Engine::SceneObject* card = &panel->Owner();
    auto* view = card->AddComponent<ScorecardView>();
    view->player = Engine::WeakRef<PlayerController>(player);
    view->opponent = Engine::WeakRef<PlayerController>(opponent);
    BuildScorecardColumn(card, view, UPPER.data(), UPPER.size(), -262, -60);
    BuildScorecardColumn(card, view, LOWER.data(), LOWER.size(), 262, -60);
    Engine::SceneObject* bonus = L::Box(card, "UpperBonus", TOP, {-262, -60 - 96 * 6}, {500, 86});
    auto* bonusName = L::Label(bonus, "Name", "Bonus +35", 34, L::Accent, CENTRE, {-120, 0}, {250, 86}, true);
    bonusName->alignment = Engine::TextAnchor::MiddleLeft;
    view->playerUpper = Engine::WeakRef<Engine::Text>(
        L::Label(bonus, "Player", "", 34, L::TextLight, CENTRE, {90, 0}, {160, 86}));
    view->opponentUpper = Engine::WeakRef<Engine::Text>(
        L::Label(bonus, "Opponent", "", 28, L::Opponent, CENTRE, {200, 0}, {120, 86}));
    view->playerName = Engine::WeakRef<Engine::Text>(playerName);
    view->playerTotal = Engine::WeakRef<Engine::Text>(playerTotal);
    view->opponentName = Engine::WeakRef<Engine::Text>(opponentName);
    view->opponentTotal = Engine::WeakRef<Engine::Text>(opponentTotal);
}

TopBar* BuildTopBar(Engine::SceneObject* parent) {
    Engine::SceneObject* bar = L::Box(parent, "TopBar", TOP, {0, -80}, {1040, 120});
    auto* topBar = bar->AddComponent<TopBar>();
    Engine::Button* settings = L::Button(bar, "SettingsButton", "II", L::PanelColor, L::TextLight, 52, CENTRE,
                                         {-460, 0}, {110, 110});
    topBar->settingsButton = Engine::WeakRef<Engine::Button>(settings);
    Engine::SceneObject* level = L::Box(bar, "PlayerProgressionIndicator", CENTRE, {300, 0}, {400, 100});
    auto* indicator = level->AddComponent<Common::PlayerProgressionIndicator>();
    L::Panel(level, "Badge", CENTRE, {-150, 0}, {96, 96}, L::Accent, 48);
    indicator->levelLabel = L::Label(level, "Level", "1", 46, Engine::Color(0.1f, 0.05f, 0, 1), CENTRE,
                                     {-150, 0}, {96, 96}, true);
    L::Panel(level, "Track", CENTRE, {50, 0}, {280, 34}, L::PanelColor, 17);
    Engine::Image* fill = L::Panel(level, "Fill", CENTRE, {50, 0}, {280, 34}, L::Player, 17);
    fill->fillMethod = Engine::FillMethod::Horizontal;
    auto* progress = level->AddComponent<Common::ProgressBar>();
    progress->bar = fill;
    indicator->progressBar = progress;
    indicator->xpLabel = L::Label(level, "Xp", "", 26, L::TextLight, CENTRE, {50, 0}, {280, 34});
    topBar->progressIndicator = Engine::WeakRef<Common::PlayerProgressionIndicator>(indicator);
    Engine::Text* bonus = L::Label(bar, "XpBonus", "", 44, L::Accent, CENTRE, {-170, 0}, {300, 100}, true);
    bonus->Owner().SetActive(false);
    topBar->xpBonusLabel = Engine::WeakRef<Engine::Text>(bonus);
    return topBar;
}

} // namespace

void GameScreenTemplate::Register() {
    Engine::Resources::RegisterTemplate(GameScreen::TEMPLATE_PATH, &Build);
}

Engine::SceneObject* GameScreenTemplate::Build(Engine::SceneObject* parent) {
    auto* screen = Common::UITemplates::BeginElement<GameScreen>(GameScreen::TEMPLATE_PATH, parent,
                                                                 Common::UIElementAnimations::Screen());
    Engine::SceneObject* root = &screen->Owner();
    TopBar* topBar = BuildTopBar(root);
    screen->settingsButton = topBar->settingsButton;

    Engine::SceneObject* match = Engine::UIFactory::CreateObject("GameController", root);
    Engine::SceneObject* playerObject = Engine::UIFactory::CreateObject("Player", match);
    Engine::SceneObject* opponentObject = Engine::UIFactory::CreateObject("Opponent", match);
    // the sides are filled before they wake: their dice must be known by then
    playerObject->SetActive(false);
    opponentObject->SetActive(false);
    auto* player = playerObject->AddComponent<PlayerController>();
    player->isLocalPlayer = true;
    auto* opponent = opponentObject->AddComponent<PlayerController>();

    Engine::Text *opponentName = nullptr, *opponentTotal = nullptr, *playerName = nullptr,
                 *playerTotal = nullptr;
    BuildHeader(root, "OpponentHeader", -220, L::Opponent, opponentName, opponentTotal);
    BuildDiceRow(root, "OpponentDice", opponent, -355, 100, 118, false);
    BuildScorecard(root, player, opponent, playerName, playerTotal, opponentName, opponentTotal);
    BuildHeader(root, "PlayerHeader", -1295, L::Player, playerName, playerTotal);
    BuildDiceRow(root, "PlayerDice", player, -1480, 170, 196, true);
    if (auto* view = root->GetComponentInChildren<ScorecardView>(true)) {
        view->playerName = Engine::WeakRef<Engine::Text>(playerName);
        view->playerTotal = Engine::WeakRef<Engine::Text>(playerTotal);
        view->opponentName = Engine::WeakRef<Engine::Text>(opponentName);
        view->opponentTotal = Engine::WeakRef<Engine::Text>(opponentTotal);
    }

    Engine::Button* roll = L::Button(root, "RollButton", "Roll", L::Accent, Engine::Color(0.2f, 0.1f, 0, 1),
                                     70, TOP, {0, -1700}, {640, 170});
    auto* rollView = roll->Owner().AddComponent<RollButtonView>();
    rollView->player = Engine::WeakRef<PlayerController>(player);
    rollView->button = Engine::WeakRef<Engine::Button>(roll);
    rollView->background = Engine::WeakRef<Engine::Image>(roll->Owner().GetComponent<Engine::Image>());
    rollView->label = Engine::WeakRef<Engine::Text>(roll->Owner().GetComponentInChildren<Engine::Text>(true));
    if (auto* label = rollView->label.Get())
        label->fontStyle = Engine::FontStyle::Bold;
    rollView->rollsLeft = Engine::WeakRef<Engine::Text>(
        L::Label(root, "RollsLeft", "", 40, L::TextMuted, TOP, {0, -1825}, {600, 60}));

    playerObject->SetActive(true);
    opponentObject->SetActive(true);
    auto* controller = match->AddComponent<GameController>();
    controller->player = player;
    controller->opponent = opponent;
    return Common::UITemplates::Finish(screen);
}

} // namespace Quorvanel::Zolto
