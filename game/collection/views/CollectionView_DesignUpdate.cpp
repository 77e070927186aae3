/*
 * Builds the two-tab collection page and switches between its themes list and its events list.
 * Build wires the slider, both lists and the shared toggle groups into the view as weak
 * references. Init then decides whether the slider is offered and shows the themes. From there a
 * click moves the slider, the slider announces its new position, and ShowList swaps the lists and
 * initialises or refreshes the one shown. Both lists get the same toggle groups, so a choice in
 * one list counts in the other.
 */
#include "game/collection/views/CollectionView_DesignUpdate.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/tools/Log.h"
#include "game/collection/views/CollectionAllEventsScrollView.h"
#include "game/collection/views/CollectionCellTemplates.h"
#include "game/collection/views/CollectionListAdapter_DesignUpdate.h"
#include "game/collection/views/CollectionScrollTools.h"
#include "game/events/EventsManager.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;
using Cells = CollectionCellTemplates;

// The bar, its labels, the knob and the top inset of the lists are all derived from this height.
constexpr float SLIDER_HEIGHT = 110;

Engine::RectTransform* SliderSide(SceneObject* parent, const std::string& name, const std::string& term,
                                  const std::string& label, float x, Color color) {
    SceneObject* side = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(side, {x, 0}, {330, SLIDER_HEIGHT - 20});
    Common::LocalizedText::Localize(
        Cells::Label(side, "Label", label, 42, color, {0, 0}, {330, SLIDER_HEIGHT - 20}), term);
    return side->GetComponent<Engine::RectTransform>();
}

Common::CustomSlider* BuildSlider(SceneObject* root) {
    SceneObject* object = UIFactory::CreateObject("ModeSlider", root);
    auto* rect = object->GetComponent<Engine::RectTransform>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetSizeDelta({700, SLIDER_HEIGHT});
    // With a centred pivot the bar's centre lies 110 / 2 + 20 = 75 below the top edge, so the bar
    // covers 20 to 130. The lists start at 110 + 40 = 150, which leaves 20 free under it.
    rect->SetAnchoredPosition({0, -SLIDER_HEIGHT / 2 - 20});
    UIFactory::AddImage(object, Cells::PANEL, SLIDER_HEIGHT / 2);
    SceneObject* knob = UIFactory::CreateObject("Knob", object);
    // The knob is built over the right half, from 0 to 340. This matches the label colours below,
    // ink on the gold knob and white off it, so change the position and the colours together.
    UIFactory::PlaceCentered(knob, {170, 0}, {340, SLIDER_HEIGHT - 16});
    UIFactory::AddImage(knob, Cells::GOLD, (SLIDER_HEIGHT - 16) / 2);
    Engine::RectTransform* left =
        SliderSide(object, "Themes", "Collection/ThemesTab", "THEMES", -170, Color::White());
    Engine::RectTransform* right =
        SliderSide(object, "Events", "Collection/EventsTab", "EVENTS", 170, UiTheme::Ink());
    // The object stays inactive while the slider component is added and its references are set, so
    // nothing that runs on activation finds them empty.
    object->SetActive(false);
    auto* slider = object->AddComponent<Common::CustomSlider>();
    slider->button = Engine::WeakRef<Engine::Button>(object->AddComponent<Engine::Button>());
    slider->leftSliderArea = Engine::WeakRef<Engine::RectTransform>(left);
    slider->rightSliderArea = Engine::WeakRef<Engine::RectTransform>(right);
    slider->slider = Engine::WeakRef<Engine::RectTransform>(knob->GetComponent<Engine::RectTransform>());
    object->SetActive(true);
    // Comes after the wiring because the colours belong to the labels under the two side areas,
    // which must already be assigned.
    slider->CaptureColors();
    return slider;
}

SceneObject* Build(SceneObject* parent) {
    SceneObject* root = UIFactory::CreateStretched(CollectionView_DesignUpdate::TEMPLATE_PATH, parent);
    SceneObject* groups = UIFactory::CreateObject("ToggleGroups", root);
    auto* avatars =
        UIFactory::CreateObject("AvatarsToggleGroup", groups)->AddComponent<Engine::ToggleGroup>();
    auto* diceSkins =
        UIFactory::CreateObject("DiceSkinsToggleGroup", groups)->AddComponent<Engine::ToggleGroup>();
    Common::CustomSlider* slider = BuildSlider(root);
    SceneObject* lists = UIFactory::CreateStretched("Lists", root);
    lists->GetComponent<Engine::RectTransform>()->SetOffsetMax({0, -SLIDER_HEIGHT - 40});
    auto* themes = CollectionListAdapter_DesignUpdate::Create(lists);
    auto* events = CollectionAllEventsScrollView::Create(lists);
    // The events list starts hidden and stays uninitialised until ShowList first opens its tab.
    events->Owner().SetActive(false);
    auto* view = root->AddComponent<CollectionView_DesignUpdate>();
    view->themesScrollView = Engine::WeakRef<CollectionListAdapter_DesignUpdate>(themes);
    view->eventsScrollView = Engine::WeakRef<CollectionAllEventsScrollView>(events);
    view->modeSlider = Engine::WeakRef<Common::CustomSlider>(slider);
    view->avatarsToggleGroup = Engine::WeakRef<Engine::ToggleGroup>(avatars);
    view->diceSkinsToggleGroup = Engine::WeakRef<Engine::ToggleGroup>(diceSkins);
    return root;
}

// The events tab needs the events on and unlocked; a failure to tell keeps it closed.
bool EventsAvailable() {
    // A std::exception is logged and counts as unavailable, so Init goes on with the themes alone
    // instead of failing as a whole.
    try {
        return EventsManager::IsEnabledAndUnlocked();
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
        return false;
    }
}

bool PlayerProgressionEnabled() { return Common::PlayerProgressionManager::Instance().IsEnabled(); }

} // namespace

void CollectionView_DesignUpdate::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, Build);
}

// Sets up the slider before any list is shown. The availability of the events is asked once per
// call, so a change while the page is open shows only after another Init.
void CollectionView_DesignUpdate::Init() {
    // Lets a group have no toggle on, which is needed when none of its items is chosen.
    if (auto* group = avatarsToggleGroup.Get())
        group->allowSwitchOff = true;
    if (auto* group = diceSkinsToggleGroup.Get())
        group->allowSwitchOff = true;
    if (auto* slider = modeSlider.Get()) {
        if (EventsAvailable()) {
            sliderClicked_ =
                slider->Clicked().Subscribe([this](Common::SliderPosition p) { OnSliderClicked(p); });
            // The jump to the left comes before the subscription below, so on a first Init it
            // cannot call ShowList. The themes are shown by the explicit call at the end instead.
            slider->MoveTo(Common::SliderPosition::Left, false);
            sliderWillChange_ =
                slider->PositionWillChange().Subscribe([this](Common::SliderPosition p) { ShowList(p); });
        } else {
            // No handlers are attached in this branch; with the slider hidden, the page stays on
            // the themes.
            slider->Owner().SetActive(false);
        }
    }
    // With the progression off, Init hides the themes list and returns before either list is
    // initialised.
    if (!PlayerProgressionEnabled()) {
        if (auto* themes = themesScrollView.Get())
            themes->Owner().SetActive(false);
        return;
    }
    ShowList(Common::SliderPosition::Left);
}

// Only tracks the click and starts the animated move; the lists change through the
// PositionWillChange handler. A click to the right is tracked as
// "collection_page_slider_to_events".
void CollectionView_DesignUpdate::OnSliderClicked(Common::SliderPosition position) {
    const Mode mode = position == Common::SliderPosition::Left ? Mode::Themes : Mode::Events;
    Common::AnalyticsManager::TrackUIInteraction(std::string("collection_page_slider_to_") +
                                                 (mode == Mode::Themes ? "themes" : "events"));
    if (auto* slider = modeSlider.Get())
        slider->MoveTo(position, true);
}

// Visibility is set first, so a list is already active when it is initialised or refreshed. A null
// list is skipped without stopping the other from being switched.
void CollectionView_DesignUpdate::ShowList(Common::SliderPosition position) {
    const bool events = position == Common::SliderPosition::Right;
    auto* themes = themesScrollView.Get();
    auto* eventsList = eventsScrollView.Get();
    if (themes != nullptr)
        themes->Owner().SetActive(!events);
    if (eventsList != nullptr)
        eventsList->Owner().SetActive(events);
    if (events && eventsList != nullptr) {
        // Initialize runs only from the state None; any other state leads to Refresh. The first
        // opening of a tab thus pays for its setup, and later ones just update it.
        if (eventsList->GetInitializationState() == Common::InitializationState::None)
            eventsList->Initialize(avatarsToggleGroup.Get(), diceSkinsToggleGroup.Get());
        else
            eventsList->Refresh();
    } else if (!events && themes != nullptr) {
        if (themes->GetInitializationState() == Common::InitializationState::None)
            themes->Initialize(avatarsToggleGroup.Get(), diceSkinsToggleGroup.Get());
        else
            themes->Refresh();
    }
}

// Acts on the themes list alone: the events list keeps its scroll position and the slider does not
// move.
void CollectionView_DesignUpdate::ResetScrollView() {
    if (auto* themes = themesScrollView.Get()) {
        if (auto* list = themes->list.Get())
            list->SetNormalizedPosition(1);
        themes->Refresh();
    }
}

// Finds the theme by item and scrolls the themes list to it by name. It does not switch tabs, so a
// caller that needs the themes in front has to see to that itself.
void CollectionView_DesignUpdate::FocusOn(const std::string& scrollTarget) {
    const std::shared_ptr<CollectionThemeModel> theme = CollectionScrollTools::ThemeToFocus(scrollTarget);
    if (!theme)
        return;
    if (auto* themes = themesScrollView.Get())
        themes->TrySmoothScrollTo(theme->name, FOCUS_SECONDS);
}

// Both handlers capture this, so they are dropped here before the component goes away.
void CollectionView_DesignUpdate::OnDestroy() {
    sliderClicked_.Reset();
    sliderWillChange_.Reset();
}

} // namespace Quorvanel::Zolto
