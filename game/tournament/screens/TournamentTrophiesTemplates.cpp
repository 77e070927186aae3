/*
 * Builds the UI object trees of the monthly trophies in code and registers them as templates, so
 * that they can be instantiated by path. The page content joins the road, the months and the
 * slider that switches between them, while a month's card and the trophy popup are separate trees
 * made on request. The builders create and place the objects, then hand weak references to the
 * parts to the view components; texts and states that depend on the player are left to those
 * views. Registration has to come before the first month card, because building a card
 * instantiates the reward template at once.
 */
#include "game/tournament/screens/TournamentTrophiesTemplates.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIParticleSystem.h"
#include "framework/localization/LocalizedText.h"
#include "framework/ui/CustomSlider.h"
#include "framework/ui/ProgressCheckboxesHandler.h"
#include "framework/ui/TooltipAnimations.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"
#include "framework/ui/VerticalScrollView.h"
#include "game/presentation/UiTheme.h"
#include "game/tournament/ZoltoRewardView.h"
#include "game/tournament/screens/TournamentAllTrophiesInMonthsView.h"
#include "game/tournament/screens/TournamentGetTrophyPopup.h"
#include "game/tournament/screens/TournamentRoadAndTrophiesView.h"
#include "game/tournament/screens/TournamentRoadView.h"
#include "game/tournament/screens/TournamentRoadViewTemplate.h"
#include "game/tournament/screens/TournamentTabAnimations.h"
#include "game/tournament/screens/TournamentTrophiesInMonthView.h"
#include "game/tournament/screens/TournamentTrophiesTooltipButton.h"
#include "game/tournament/screens/TournamentUiKit.h"
#include "game/tournament/screens/TrophiesProgressBar.h"
#include "game/tournament/screens/TrophyCounterView.h"

#include <array>

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::UIFactory;
using Kit = TournamentUiKit;
using Type = TournamentRoundType;

// Used both for the strip and for the top offset of the months' page, so a change here moves the
// two together and the page keeps starting below the strip.
constexpr float SWITCH_HEIGHT = 110;

// Deduces the component type from the pointer to keep the wiring below short. The reference is
// weak, so the views hold their parts without keeping them alive.
template <class T>
Engine::WeakRef<T> Ref(T* value) {
    return Engine::WeakRef<T>(value);
}

Color Bronze() { return UiTheme::Bronze(); }
Color Silver() { return UiTheme::Silver(); }

// Makes one half of the strip and returns its rect, which the slider takes as the area of that
// side. At x = -185 the half spans -365 to -5, at 185 it spans 5 to 365: the two do not overlap
// and stay 5 units inside the 740 wide strip.
RectTransform* SideOf(SceneObject* slider, const std::string& name, const std::string& term,
                      const std::string& caption, float x, Color textColor) {
    SceneObject* side = UIFactory::CreateObject(name, slider);
    UIFactory::PlaceCentered(side, {x, 0}, {360, SWITCH_HEIGHT - 10});
    Common::LocalizedText::Localize(
        Kit::Label(side, "Text", caption, 40, textColor, {0, 0}, {360, SWITCH_HEIGHT - 10}, true), term);
    return side->GetComponent<RectTransform>();
}

// Needs the view to exist already, since the slider and the tab animation are stored in it at the
// end.
void BuildSlider(SceneObject* root, TournamentRoadAndTrophiesView* view) {
    SceneObject* switchObject = UIFactory::CreateObject("ModeSlider", root);
    auto* rect = switchObject->GetComponent<RectTransform>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetSizeDelta({740, SWITCH_HEIGHT});
    // Half the height plus 20 gives -75 from the top edge: with a centred pivot the strip lies
    // between 20 and 130 units below it.
    rect->SetAnchoredPosition({0, -SWITCH_HEIGHT / 2 - 20});
    UIFactory::AddImage(switchObject, Kit::CardDark(), SWITCH_HEIGHT / 2);
    // The highlight lies behind the tournament's half, 8 units taller than the strip at the top
    // and at the bottom. It starts inactive and with alpha 0, so nothing shows until the tab
    // animation uses it.
    Engine::Image* glow = Kit::Panel(switchObject, "TabHighlight", {-185, 0}, {380, SWITCH_HEIGHT + 16},
                                     Color(1, 0.95f, 0.6f, 0), (SWITCH_HEIGHT + 16) / 2);
    // The highlight and the knob ignore raycasts so that a press on them still reaches the button
    // of the strip.
    glow->raycastTarget = false;
    glow->Owner().SetActive(false);
    SceneObject* knob = UIFactory::CreateObject("Knob", switchObject);
    // The knob starts on the trophies' side, which is why that caption is built in the ink colour
    // and the other in white. A new start side would need the captions' colours swapped as well.
    UIFactory::PlaceCentered(knob, {185, 0}, {360, SWITCH_HEIGHT - 10});
    UIFactory::AddImage(knob, Kit::Gold(), (SWITCH_HEIGHT - 10) / 2)->raycastTarget = false;
    RectTransform* left =
        SideOf(switchObject, "Tournament", "Tournament/Title", "TOURNAMENT", -185, Color::White());
    RectTransform* right = SideOf(switchObject, "Trophies", "Trophies/Title", "TROPHIES", 185, Kit::Ink());
    // The strip stays inactive while the slider gets its button, areas and knob, so that code run
    // on activation finds the references set.
    switchObject->SetActive(false);
    auto* slider = switchObject->AddComponent<Common::CustomSlider>();
    slider->button = Ref(switchObject->AddComponent<Engine::Button>());
    slider->leftSliderArea = Ref(left);
    slider->rightSliderArea = Ref(right);
    slider->slider = Ref(knob->GetComponent<RectTransform>());
    switchObject->SetActive(true);
    // Keep this after the areas are assigned and the captions have their colours, as those are the
    // colours there are to capture.
    slider->CaptureColors();
    view->modeSlider = Ref(slider);
    // The parent of the highlight is the strip itself: the animation component sits there because
    // the highlight's own object starts inactive.
    auto* tab = glow->Owner().Parent()->AddComponent<TournamentTabAnimations>();
    tab->highlight = Ref(glow);
    view->tournamentTabAnimation = Ref(tab);
}

// The info button at the top right of the months and the tooltip it opens under it.
void BuildTooltip(SceneObject* months) {
    // The centre given here is a placeholder: the anchors move to the top right corner just below
    // and the position is then set from that corner.
    Engine::Button* button =
        Kit::Button(months, "TooltipButton", "i", Kit::CardDark(), Color::White(), 48, {0, 0}, {80, 80});
    auto* buttonRect = button->Owner().GetComponent<RectTransform>();
    buttonRect->SetAnchors({1, 1}, {1, 1});
    buttonRect->SetAnchoredPosition({-70, -50});
    Engine::Image* panel = Kit::Panel(months, "Tooltip", {0, 0}, {700, 170}, Kit::Navy(), 30);
    auto* panelRect = panel->Owner().GetComponent<RectTransform>();
    panelRect->SetAnchors({1, 1}, {1, 1});
    // With centred pivots the button covers 10 to 90 units below the top edge and the panel 105 to
    // 275, which leaves a gap of 15 between them. Moving or resizing one means recomputing the
    // other.
    panelRect->SetAnchoredPosition({-390, -190});
    Common::LocalizedText::Localize(
        Kit::Label(&panel->Owner(), "Text",
                   "Each round you win adds trophies to the month: fill its bar to collect its rewards!", 34,
                   Color::White(), {0, 0}, {660, 150}),
        "Trophies/Tooltip");
    // The animations live on the panel and the click handling on the button, so the button needs
    // this reference to reach the panel it opens.
    auto* animations = panel->Owner().AddComponent<Common::TooltipAnimations>();
    auto* tooltip = button->Owner().AddComponent<TournamentTrophiesTooltipButton>();
    tooltip->animations = Ref(animations);
}

// Builds the trophies' side of the page and returns its view, whose object is left inactive: it
// has to be activated before the months can be seen.
TournamentAllTrophiesInMonthsView* BuildMonths(SceneObject* root) {
    SceneObject* months = UIFactory::CreateStretched("TrophiesInMonths", root);
    // The top offset of -150 starts the page 20 units under the strip, whose lower edge is at 130.
    months->GetComponent<RectTransform>()->SetOffsetMax({0, -SWITCH_HEIGHT - 40});
    auto* view = months->AddComponent<TournamentAllTrophiesInMonthsView>();
    // the months fill a scrolled list: its content grows with the cards the view adds
    SceneObject* viewport = UIFactory::CreateStretched("Months", months);
    Engine::ScrollRect* scroll = Common::VerticalScrollView::MakeScrollable(viewport);
    // Cards belong under the scrolled content, not under the viewport, so this is the object the
    // view gets as its container.
    SceneObject* container = &scroll->Content()->Owner();
    auto* fitter = container->AddComponent<Engine::ContentSizeFitter>();
    // Takes the height from the layout group on the same object: two cards of 720 with the spacing
    // of 30 make a content 1470 high. Without the fitter the scroll range would not follow the
    // number of cards.
    fitter->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* layout = container->AddComponent<Engine::VerticalLayoutGroup>();
    layout->childAlignment = Engine::TextAnchor::UpperCenter;
    layout->spacing = 30;
    // The layout only positions the cards. Letting it control or expand them would override the
    // fixed 1000 x 720 size on which the card's inner positions rest.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    view->allTrophiesInMonthsContainer = Ref(container);
    SceneObject* footer = Kit::Box(months, "Footer", {0, -450}, {1000, 500});
    Common::LocalizedText::Localize(Kit::Label(footer, "Text", "Win rounds to fill the month with trophies!",
                                               44, Kit::Soft(), {0, 180}, {960, 80}),
                                    "Trophies/Footer");
    SceneObject* cups = Kit::Box(footer, "Trophies", {0, -40}, {700, 300});
    // The order is left to right, matching the index in the loop: bronze, gold, silver.
    const std::array<Color, 3> colors{Bronze(), Kit::Gold(), Silver()};
    // the three cups, the final's in the middle and larger
    for (int i = 0; i < 3; ++i) {
        const float size = i == 1 ? 250.0f : 190.0f;
        // The middle cup is raised by 30, half of the size difference (250 - 190) / 2, so the
        // three icons share the same lower edge: 0 - 95 and 30 - 125 are both -95.
        Kit::Icon(cups, "Cup" + std::to_string(i), Kit::ICON_TROPHY,
                  {-230.0f + 230.0f * i, i == 1 ? 30.0f : 0.0f}, {size, size},
                  colors[static_cast<std::size_t>(i)]);
    }
    // Hidden by default; the view gets references to the footer and to its cups so that it can
    // show them.
    footer->SetActive(false);
    BuildTooltip(months);
    view->footerWhenOnlyOneTrophiesInMonth = Ref(footer);
    view->footerTrophiesWhenOnlyOneTrophiesInMonth = Ref(cups);
    months->SetActive(false);
    return view;
}

// Builds the counter of one round and adds it, with its points label, to the view's two lists
// under the same round type. The particles get no target here, since the progress bar does not
// exist yet: the card's builder sets it later.
TrophyCounterView* BuildCounter(SceneObject* card, TournamentTrophiesInMonthView* view, Type type, float x,
                                Color color, const std::string& name) {
    SceneObject* object = Kit::Box(card, name, {x, 140}, {220, 200});
    auto* counter = object->AddComponent<TrophyCounterView>();
    // the round's cup on its tile, its points under the cup; faded while none is won
    Engine::Image* cup = Kit::Panel(object, "Cup", {0, 35}, {130, 130}, color, 30);
    Kit::Icon(&cup->Owner(), "Icon", Kit::ICON_TROPHY, {0, 18}, {76, 76}, Color::White());
    counter->hasTrophiesState = Ref(&cup->Owner());
    // Same place and size as the coloured tile, so the counter can swap the two without anything
    // moving.
    Engine::Image* empty =
        Kit::Panel(object, "Empty", {0, 35}, {130, 130}, Color(color.r, color.g, color.b, 0.3f), 30);
    Kit::Icon(&empty->Owner(), "Icon", Kit::ICON_TROPHY, {0, 18}, {76, 76}, Color(1, 1, 1, 0.35f));
    counter->noTrophiesState = Ref(&empty->Owner());
    counter->counterText =
        Ref(Kit::Label(object, "Count", "x0", 44, Color::White(), {0, -65}, {200, 60}, true));
    view->roundTypesToTrophyCounterView.emplace_back(type, Ref(counter));
    // A child of the counter's box and not of a tile, so the points do not vanish with either
    // state. At y = -8 the label covers -28 to 12, just under the icon, which begins at 15, and
    // within the tile, which ends at -30.
    view->roundTypesToTrophyValueText.emplace_back(
        type, Ref(Kit::Label(object, "Points", "+0", 30, Color::White(), {0, -8}, {120, 40}, true)));
    SceneObject* emitter = Kit::Box(object, "TrophyParticles", {0, 30}, {10, 10});
    auto* particles = emitter->AddComponent<Engine::UIParticleSystem>();
    particles->colors = {color, Kit::Gold()};
    // The duration comes from the counter's own constant, so the flight and any timing the counter
    // bases on it stay in step.
    particles->travelDuration = static_cast<float>(TrophyCounterView::PARTICLE_FLIGHT_SECONDS);
    particles->travelStagger = 0.02f;
    particles->raycastTarget = false;
    counter->trophyParticles = Ref(particles);
    return counter;
}

} // namespace

// Builds the counters first and the bar later, because the bar's step walks the list the counters
// have filled. The title is left empty for the view to set.
SceneObject* TournamentTrophiesTemplates::BuildMonthCard(SceneObject* parent) {
    Engine::Image* image = Kit::Panel(parent, TournamentTrophiesInMonthView::TEMPLATE_PATH, {0, 0},
                                      {1000, 720}, Kit::Card(), 48);
    SceneObject* card = &image->Owner();
    auto* view = card->AddComponent<TournamentTrophiesInMonthView>();
    view->titleText = Ref(Kit::Label(card, "Title", "", 56, Color::White(), {0, 300}, {900, 80}, true));
    BuildCounter(card, view, Type::Final, -300, Kit::Gold(), "Final");
    BuildCounter(card, view, Type::Semi, 0, Silver(), "Semi");
    BuildCounter(card, view, Type::Quarter, 300, Bronze(), "Quarter");

    // This box covers y from -340 to -40, under the counters, which end at 40, and inside the
    // card, whose lower edge is at -360.
    SceneObject* progression = Kit::Box(card, "Progression", {0, -190}, {960, 300});
    view->progressionPanel = Ref(progression);
    SceneObject* row = Kit::Box(progression, "Checkboxes", {0, 110}, {900, 48});
    // The checkboxes keep their own width of 44. Sixteen of them with gaps of 10 take 854 of the
    // 900 units; a seventeenth would make 908 and run over the row.
    auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = 10;
    layout->childAlignment = Engine::TextAnchor::MiddleCenter;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    auto* checkboxes = row->AddComponent<Common::ProgressCheckboxesHandler>();
    checkboxes->progressCheckboxTemplate = std::make_shared<Common::ObjectTemplate>(Kit::CHECKBOX_TEMPLATE);
    view->progressCheckboxesHandler = Ref(checkboxes);
    Engine::Image* reward = Kit::Panel(progression, "Reward", {330, -40}, {260, 150}, Kit::CardDark(), 30);
    Common::LocalizedText::Localize(
        Kit::Label(&reward->Owner(), "Caption", "NEXT", 30, Kit::Soft(), {0, 52}, {240, 40}, true),
        "Trophies/NextReward");
    // Instantiated right here and not on demand, so the reward template must be registered before
    // any card is built.
    SceneObject* rewardObject =
        Engine::Resources::Instantiate(ZoltoRewardView::TEMPLATE_PATH, &reward->Owner());
    rewardObject->SetName("RewardView");
    auto* rewardRect = rewardObject->GetComponent<RectTransform>();
    rewardRect->SetAnchoredPosition({0, -18});
    // Drawn at 70 percent and moved down by 18 to share the small panel with the caption, which
    // takes the band from 32 to 72.
    rewardObject->Transform().SetLocalScale({0.7f, 0.7f, 1.0f});
    view->rewardView = Ref(rewardObject->GetComponent<ZoltoRewardView>());
    SceneObject* barObject = Kit::Box(progression, "Bar", {-140, -40}, {620, 70});
    UIFactory::AddImage(barObject, Kit::Navy(), 35);
    auto* bar = barObject->AddComponent<TrophiesProgressBar>();
    // Sends the particles of the counters to the bar. This must follow the BuildCounter calls: a
    // counter added after the loop would have no target.
    for (auto& [type, counter] : view->roundTypesToTrophyCounterView)
        if (auto* target = counter.Get())
            target->particleTarget = Ref(barObject->GetComponent<RectTransform>());
    SceneObject* fill = UIFactory::CreateStretched("Fill", barObject);
    UIFactory::AddImage(fill, Kit::Gold(), 35)->raycastTarget = false;
    bar->fill = Ref(fill->GetComponent<RectTransform>());
    // The glow is a child of the fill, so it takes the fill's extent as the bar grows. The
    // progress text is a child of the bar instead and keeps its full width.
    SceneObject* glow = UIFactory::CreateStretched("Glow", fill);
    Engine::Image* effect = UIFactory::AddImage(glow, UiTheme::Transparent(), 35);
    effect->raycastTarget = false;
    bar->barEffect = Ref(effect);
    bar->progressText =
        Ref(Kit::Label(barObject, "Progress", "0/1", 38, Color::White(), {0, 0}, {600, 60}, true));
    view->progressBar = Ref(bar);

    // Takes the same rectangle as the progression panel, as a replacement for it. The view holds
    // both references and should not show the two together, since they would overlap.
    SceneObject* ended = Kit::Box(card, "Ended", {0, -190}, {960, 300});
    Common::LocalizedText::Localize(
        Kit::Label(ended, "Text", "MONTH COMPLETE", 56, Kit::Gold(), {0, 0}, {900, 100}, true),
        "Trophies/MonthComplete");
    ended->SetActive(false);
    view->endedPanel = Ref(ended);
    return card;
}

// The root stays inactive until both pages and the slider are built and wired, so components
// activated with it see complete references. On return the root is active while the months' page
// inside it is still hidden.
SceneObject* TournamentTrophiesTemplates::BuildContent(SceneObject* parent) {
    SceneObject* root = UIFactory::CreateObject(TournamentRoadAndTrophiesView::TEMPLATE_PATH, parent);
    root->SetActive(false);
    root->GetComponent<RectTransform>()->Stretch();
    auto* view = root->AddComponent<TournamentRoadAndTrophiesView>();
    SceneObject* roadObject = TournamentRoadViewTemplate::Build(root);
    view->tournamentView = Ref(roadObject->GetComponent<TournamentRoadView>());
    view->trophiesInMonthsView = Ref(BuildMonths(root));
    BuildSlider(root, view);
    root->SetActive(true);
    return root;
}

// The parts are added between BeginElement and Finish, which open and close the construction of
// the popup; the object to return comes from Finish.
SceneObject* TournamentTrophiesTemplates::BuildTrophyPopup(SceneObject* parent) {
    auto* popup = Common::UITemplates::BeginElement<TournamentGetTrophyPopup>(
        TournamentGetTrophyPopup::TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
    UIFactory::AddImage(&popup->Owner(), UiTheme::Veil());
    // A corner radius of 450 on a 900 square makes the background a full disc.
    Engine::Image* background =
        Kit::Panel(&popup->Owner(), "Background", {0, 60}, {900, 900}, Kit::Card(), 450);
    popup->backgroundImage = Ref(background);
    // Larger than the trophy by 50 units on each side, (420 - 320) / 2 and (480 - 380) / 2, so it
    // shows as an even border around it.
    Engine::Image* shine =
        Kit::Panel(&popup->Owner(), "Shine", {0, 120}, {420, 480}, Color(1, 0.95f, 0.6f, 0.25f), 120);
    shine->raycastTarget = false;
    Engine::Image* trophy = Kit::Panel(&popup->Owner(), "Trophy", {0, 120}, {320, 380}, Kit::Gold(), 80);
    popup->trophyImage = Ref(trophy);
    // The shine goes with the trophy: hiding the trophy alone would leave an empty halo on the
    // disc.
    popup->toHideOnNoTrophies.emplace_back(&shine->Owner());
    popup->toHideOnNoTrophies.emplace_back(&trophy->Owner());
    popup->titleText =
        Ref(Kit::Label(&popup->Owner(), "Title", "", 80, Color::White(), {0, 600}, {1000, 120}, true));
    popup->descriptionText =
        Ref(Kit::Label(&popup->Owner(), "Description", "", 46, Kit::Soft(), {0, -460}, {960, 160}));
    Common::LocalizedText::Localize(
        Kit::Label(&popup->Owner(), "Hint", "Tap to continue", 36, Kit::Soft(), {0, -640}, {800, 60}),
        "Common/TapToContinue");
    popup->defaultStyle = {Kit::Card(), Kit::Gold()};
    // The round styles set only the second colour. Their first one stays nullopt, in the slot
    // where the default style has the card colour. A round type added to the cards needs an entry
    // here to get a colour of its own.
    popup->roundTypeToStyles = {{Type::Final, {std::nullopt, Kit::Gold()}},
                                {Type::Semi, {std::nullopt, Silver()}},
                                {Type::Quarter, {std::nullopt, Bronze()}}};
    return Common::UITemplates::Finish(popup);
}

// The checkbox and reward templates are registered here too because the month card depends on
// them.
void TournamentTrophiesTemplates::RegisterAll() {
    Kit::RegisterCheckboxTemplate();
    ZoltoRewardView::RegisterTemplate();
    Engine::Resources::RegisterTemplate(TournamentRoadAndTrophiesView::TEMPLATE_PATH, &BuildContent);
    Engine::Resources::RegisterTemplate(TournamentTrophiesInMonthView::TEMPLATE_PATH, &BuildMonthCard);
    Engine::Resources::RegisterTemplate(TournamentGetTrophyPopup::TEMPLATE_PATH, &BuildTrophyPopup);
}

} // namespace Quorvanel::Zolto
