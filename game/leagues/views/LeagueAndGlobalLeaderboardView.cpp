/*
 * Builds a page with a two-way switch above two leaderboards and shows one board at a time. Create
 * wires the parts together, and Initialize must follow it to subscribe to the slider and make the
 * first move to the left. A click becomes a slider move, and the slider's position event drives
 * OnPositionWillChange, which swaps the boards and loads the one shown if it can be initialized.
 */
#include "game/leagues/views/LeagueAndGlobalLeaderboardView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/localization/LocalizedText.h"
#include "game/leagues/views/GlobalLeaderboardView.h"
#include "game/leagues/views/LeagueLeaderboardView.h"
#include "game/leagues/views/LeagueViewKit.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {
namespace {

using Kit = LeagueViewKit;
constexpr float SWITCH_HEIGHT = 110;

// Both sides are 300 wide, so centres at x -150 and 150 meet in the middle of the 620-wide bar and
// leave 10 at either end.
Engine::RectTransform* AddSide(Engine::SceneObject* parent, const std::string& name, const std::string& term,
                               const std::string& label, float x, Engine::Color color) {
    auto* side = Engine::UIFactory::CreateObject(name, parent);
    Engine::UIFactory::PlaceCentered(side, {x, 0}, {300, 90});
    Common::LocalizedText::Localize(
        Kit::AddLabel(side, "Label", label, 40, color, {0.5f, 0.5f}, {0, 0}, {300, 90}, true), term);
    return side->GetComponent<Engine::RectTransform>();
}

} // namespace

LeagueAndGlobalLeaderboardView* LeagueAndGlobalLeaderboardView::Create(Engine::SceneObject* parent,
                                                                       float waitForMovement) {
    auto* object = Engine::UIFactory::CreateStretched("Leaderboards", parent);
    auto* switchObject = Engine::UIFactory::CreateObject("ModeSlider", object);
    Kit::Place(switchObject, {0.5f, 1}, {0, -SWITCH_HEIGHT / 2 - 10}, {620, SWITCH_HEIGHT});
    Engine::UIFactory::AddImage(switchObject, Kit::Deep(), SWITCH_HEIGHT / 2);
    auto* knob = Engine::UIFactory::CreateObject("Knob", switchObject);
    Engine::UIFactory::PlaceCentered(knob, {150, 0}, {300, 90});
    Engine::UIFactory::AddImage(knob, Kit::Gold(), 45);
    auto* left = AddSide(switchObject, "League", "Leagues/LeagueTab", "LEAGUE", -150, Engine::Color::White());
    auto* right = AddSide(switchObject, "Global", "Leagues/GlobalTab", "GLOBAL", 150, UiTheme::Ink());
    // The bar stays inactive until the button, both areas and the knob are assigned, so the slider
    // does not become active with empty references.
    switchObject->SetActive(false);
    auto* slider = switchObject->AddComponent<Common::CustomSlider>();
    slider->button = Engine::WeakRef<Engine::Button>(switchObject->AddComponent<Engine::Button>());
    slider->leftSliderArea = Engine::WeakRef<Engine::RectTransform>(left);
    slider->rightSliderArea = Engine::WeakRef<Engine::RectTransform>(right);
    slider->slider = Engine::WeakRef<Engine::RectTransform>(knob->GetComponent<Engine::RectTransform>());
    switchObject->SetActive(true);
    slider->CaptureColors();
    auto* boards = Engine::UIFactory::CreateStretched("Boards", object);
    // The switch's centre lies 65 below the top and it is 110 high, so it ends at 120; the boards
    // start at 140, which leaves a gap of 20.
    boards->GetComponent<Engine::RectTransform>()->SetOffsetMax({0, -SWITCH_HEIGHT - 30});
    auto* league = LeagueLeaderboardView::Create(boards);
    auto* global = GlobalLeaderboardView::Create(boards);
    global->Owner().SetActive(false);
    auto* view = object->AddComponent<LeagueAndGlobalLeaderboardView>();
    view->modeSlider = Engine::WeakRef<Common::CustomSlider>(slider);
    view->leagueLeaderboardView = Engine::WeakRef<LeagueLeaderboardView>(league);
    view->globalLeaderboardView = Engine::WeakRef<GlobalLeaderboardView>(global);
    view->waitForMovement = waitForMovement;
    return view;
}

void LeagueAndGlobalLeaderboardView::Initialize() {
    auto* slider = modeSlider.Get();
    if (slider == nullptr)
        return;
    clickSubscription_ = slider->Clicked().Subscribe([this](Common::SliderPosition position) {
        // The slider is looked up again at each click, since the weak reference may have gone
        // empty after Initialize.
        if (auto* control = modeSlider.Get())
            control->MoveTo(position, true);
    });
    positionSubscription_ = slider->PositionWillChange().Subscribe(
        [this](Common::SliderPosition position) { OnPositionWillChange(position); });
    // Moves last, once both handlers are attached, so a position event raised by this first move
    // reaches OnPositionWillChange and can load the league board.
    slider->MoveTo(Common::SliderPosition::Left, false);
}

void LeagueAndGlobalLeaderboardView::OnPositionWillChange(Common::SliderPosition position) {
    const bool global = position == Common::SliderPosition::Right;
    Common::AnalyticsManager::TrackUIInteraction(std::string("league_page_slider_to_") +
                                                 (global ? "global" : "league"));
    auto* league = leagueLeaderboardView.Get();
    auto* board = globalLeaderboardView.Get();
    if (league != nullptr)
        league->Owner().SetActive(!global);
    if (board != nullptr)
        board->Owner().SetActive(global);
    // The shown board is already active here. CanBeInitialized is asked on each change, so a board
    // that refuses is merely shown again; the hold goes to the league board alone.
    if (global) {
        if (board != nullptr && board->CanBeInitialized())
            board->Initilialize();
    } else if (league != nullptr && league->CanBeInitialized()) {
        league->Initialize(waitForMovement);
    }
}

void LeagueAndGlobalLeaderboardView::OnDestroy() {
    // Both callbacks capture `this`, so they must not outlive the view.
    clickSubscription_.Reset();
    positionSubscription_.Reset();
}

} // namespace Quorvanel::Zolto
