/*
 * Draws the small pieces of the tournament screens from plain coloured panels: avatars, chests,
 * the chests' reward buttons and progress checkboxes. Movement comes from animation clips and one
 * animator controller, also made in code, which find the panels by object name; renaming a panel
 * without its curves breaks the link. Components get their clips before their first state is set.
 * The checkbox and reward views are reached through template keys, so the matching Register
 * functions must run before anything is instantiated from those keys.
 */
#include "game/tournament/screens/TournamentUiKit.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/ObjectTemplate.h"
#include "framework/ui/ProgressCheckbox.h"
#include "game/presentation/UiTheme.h"
#include "game/tournament/ChestView.h"
#include "game/tournament/TournamentChestButtonHandler.h"
#include "game/tournament/ZoltoRewardView.h"

#include <algorithm>
#include <memory>

namespace Quorvanel::Zolto {

using Engine::UIFactory;

namespace {

// A clip that leaves the "Current" ring and the "Done" disc at the given alphas.
Engine::AnimationClipPtr Look(const char* name, float current, float done, float length = 0.0f) {
    // With no length the clip just holds the two alphas; with a length it moves towards them. The
    // scale of the disc is written only by the timed clips, which end at full size, so a still
    // look that follows them needs no scale curve.
    auto clip = std::make_shared<Engine::AnimationClip>(name, length);
    if (length > 0) {
        clip->AddCurve("Current", "alpha",
                       Engine::AnimationCurve::Linear(0, 1.0f - current, length, current));
        clip->AddCurve("Done", "alpha", Engine::AnimationCurve::Linear(0, 1.0f - done, length, done));
        clip->AddCurve("Done", "localScale.x",
                       Engine::AnimationCurve::Piecewise({{0, 0.4f}, {length, 1.0f}}));
        clip->AddCurve("Done", "localScale.y",
                       Engine::AnimationCurve::Piecewise({{0, 0.4f}, {length, 1.0f}}));
    } else {
        clip->AddCurve("Current", "alpha", Engine::AnimationCurve::Constant(0, 0, current));
        clip->AddCurve("Done", "alpha", Engine::AnimationCurve::Constant(0, 0, done));
    }
    return clip;
}

// Three discs of the same size lie on top of each other, and the state decides which are seen. The
// radius of 22 is half of 44, which makes them round.
Engine::SceneObject* BuildCheckbox(Engine::SceneObject* parent) {
    Engine::SceneObject* object = UIFactory::CreateObject("Checkbox", parent);
    object->GetComponent<Engine::RectTransform>()->SetSizeDelta({44, 44});
    TournamentUiKit::Panel(object, "Empty", {0, 0}, {44, 44}, UiTheme::Midnight(), 22);
    // the looks fade the ring and the disc through their canvas groups
    TournamentUiKit::Panel(object, "Current", {0, 0}, {44, 44}, TournamentUiKit::Gold(), 22)
        ->Owner()
        .AddComponent<Engine::CanvasGroup>();
    TournamentUiKit::Panel(object, "Done", {0, 0}, {44, 44}, TournamentUiKit::Success(), 22)
        ->Owner()
        .AddComponent<Engine::CanvasGroup>();
    // The names of the panels above are the targets of the clips: "Current" for the ring and
    // "Done" for the disc. "Empty" has no curve and stays visible behind both.
    auto* checkbox = object->AddComponent<Common::ProgressCheckbox>();
    checkbox->unavailableState = Look("Unavailable", 0, 0);
    checkbox->currentState = Look("Current", 1, 0);
    checkbox->successfullyCompleted = Look("Done", 0, 1);
    checkbox->unavailableBecomesCurrentTransition = Look("ToCurrent", 1, 0, 0.3f);
    // Over 0.3 seconds the ring fades from 1 to 0 while the disc fades from 0 to 1 and grows from
    // 0.4 to its full size.
    checkbox->currentBecomesSuccessfullyCompletedTransition = Look("ToDone", 0, 1, 0.3f);
    // Comes last because the state needs its clip to be assigned and the panels to exist.
    checkbox->SetState(Common::ProgressCheckbox::State::Unavailable);
    return object;
}

} // namespace

// The ring is the part of the frame that the inner disc leaves uncovered. For a size of 100 the
// disc is 88 wide, which leaves a ring of 6 all round; the size must be above 12 for the disc to
// have any width.
Engine::Image* TournamentUiKit::Avatar(Engine::SceneObject* parent, glm::vec2 centre, float size,
                                       Engine::Color ring) {
    Engine::Image* frame = Panel(parent, "AvatarFrame", centre, {size, size}, ring, size / 2);
    return Panel(&frame->Owner(), "Avatar", {0, 0}, {size - 12, size - 12}, Engine::Color::White(),
                 (size - 12) / 2);
}

// The parts are fractions of the size, so a chest scales as a whole, apart from the corner radii
// of body, band, lid and opening, which are fixed. For a size of 100 the body spans y from -37 to
// 13 and the lid from 7 to 33, so the lid overlaps the body by 6 and no gap shows.
ChestView* TournamentUiKit::Chest(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                  float size) {
    Engine::SceneObject* root = Box(parent, name, centre, {size, size});
    // Wider than the chest's box by a tenth of the size on each side; the radius is half the
    // width, which makes it a disc.
    Panel(root, "Glow", {0, 0}, {size * 1.2f, size * 1.2f}, Engine::Color(1.0f, 0.85f, 0.35f, 0.18f),
          size * 0.6f);
    Engine::Image* body = Panel(root, "Body", {0, -size * 0.12f}, {size * 0.8f, size * 0.5f},
                                Engine::Color(0.62f, 0.33f, 0.12f, 1), 14);
    Panel(root, "Band", {0, -size * 0.12f}, {size * 0.14f, size * 0.5f}, Gold(), 4);
    Panel(root, "Lid", {0, size * 0.2f}, {size * 0.86f, size * 0.26f}, Engine::Color(0.75f, 0.42f, 0.15f, 1),
          14);
    Panel(root, "Open", {0, size * 0.28f}, {size * 0.86f, size * 0.12f}, Engine::Color(1.0f, 0.93f, 0.55f, 1),
          8);
    auto* chest = root->AddComponent<ChestView>();
    chest->shiningParticle =
        Engine::WeakRef<Engine::ShineEffect>(body->Owner().AddComponent<Engine::ShineEffect>());
    auto look = [](const char* clipName, float lid, float open, float length) {
        auto clip = std::make_shared<Engine::AnimationClip>(clipName, length);
        clip->AddCurve("Lid", "alpha",
                       Engine::AnimationCurve::Linear(0, 1.0f - open, std::max(length, 0.01f), lid));
        clip->AddCurve("Open", "alpha",
                       Engine::AnimationCurve::Linear(0, 1.0f - open, std::max(length, 0.01f), open));
        return clip;
    };
    chest->idleClosedState = look("Closed", 1, 0, 0);
    chest->openedAndCollectedState = look("Opened", 0, 1, 0);
    chest->openingTransition = look("Opening", 0, 1, 0.6f);
    // Set after the three clips are assigned, so the chest starts from its closed look.
    chest->SetState(ChestView::State::IdleClosed);
    return chest;
}

namespace {

// One key for both uses: the chest button asks for the plus by it and RegisterRewardTemplates
// registers the builder under it.
const Common::TemplateKey PLUS_TEMPLATE{"TournamentRewardPlus"};

// "Open" shows the panel at once and its absence hides it.
std::shared_ptr<Engine::AnimatorController> PanelController() {
    auto controller = std::make_shared<Engine::AnimatorController>("ChestButton");
    controller->AddBool(TournamentChestButtonHandler::OPEN_PARAMETER);
    // The curve switches the whole panel object on or off through its "active" property, with 0
    // for hidden and 1 for shown, so there is no fade.
    auto shown = [](const char* name, float active) {
        auto clip = std::make_shared<Engine::AnimationClip>(name, 0.0f);
        clip->AddCurve("RewardsPanel", "active", Engine::AnimationCurve::Constant(0, 0.01f, active));
        return clip;
    };
    auto& layer = controller->AddLayer("Base");
    layer.AddState("Closed", shown("Closed", 0));
    layer.AddState("Opened", shown("Opened", 1));
    // The two transitions mirror each other on the same bool: set, it leads to "Opened", cleared,
    // back to "Closed". The parameter alone therefore decides whether the panel is shown.
    layer.AddTransition("Closed", "Opened")
        .conditions.push_back(
            {Engine::AnimatorConditionMode::If, TournamentChestButtonHandler::OPEN_PARAMETER, 0});
    layer.AddTransition("Opened", "Closed")
        .conditions.push_back(
            {Engine::AnimatorConditionMode::IfNot, TournamentChestButtonHandler::OPEN_PARAMETER, 0});
    return controller;
}

} // namespace

// Puts the touch area, the animator and the handler on one object, with the panel as its direct
// child. The controller's clips look for that child as "RewardsPanel", so the name must stay the
// same in both places.
TournamentChestButtonHandler* TournamentUiKit::ChestButton(Engine::SceneObject* parent,
                                                           const std::string& name, glm::vec2 centre,
                                                           glm::vec2 size, glm::vec2 panelCentre,
                                                           glm::vec2 panelSize) {
    Engine::SceneObject* object = Box(parent, name, centre, size);
    // Almost invisible, yet still an image: the button needs a graphic to receive presses over the
    // chest.
    UIFactory::AddImage(object, Engine::Color(1, 1, 1, 0.01f));
    object->AddComponent<Engine::Button>();
    object->AddComponent<Engine::Animator>()->SetController(PanelController());
    auto* handler = object->AddComponent<TournamentChestButtonHandler>();
    Engine::Image* panel =
        Panel(object, "RewardsPanel", panelCentre, panelSize, Engine::Color(0.22f, 0.30f, 0.70f, 1), 24);
    // the reward views keep their own size: the row is drawn smaller to fit the panel
    constexpr float ROW_SCALE = 0.62f;
    // Divided by the scale so that the row fits the panel once it is shrunk: a panel of 400 x 100
    // gives a row of about 619 x 155, drawn at 384 x 96. The 16 and 4 taken off leave margins of 8
    // at the sides and 2 above and below.
    Engine::SceneObject* items =
        Box(&panel->Owner(), "Items", {0, 0}, (panelSize - glm::vec2(16, 4)) / ROW_SCALE);
    items->Transform().SetLocalScale({ROW_SCALE, ROW_SCALE, 1.0f});
    auto* row = items->AddComponent<Engine::HorizontalLayoutGroup>();
    // The spacing is shrunk with the row, so 6 shows as about 3.7 units.
    row->spacing = 6;
    row->childAlignment = Engine::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    // Left to their own size, the rewards and plus signs are only lined up; the scale of the row
    // is what makes them smaller.
    row->childControlWidth = false;
    row->childControlHeight = false;
    handler->rewardsContainer = Engine::WeakRef<Engine::SceneObject>(items);
    handler->rewardViewTemplate = std::make_shared<Common::ObjectTemplate>(ZoltoRewardView::TEMPLATE_PATH);
    handler->plusSymbolTemplate = std::make_shared<Common::ObjectTemplate>(PLUS_TEMPLATE);
    // Starts hidden, in agreement with the "Closed" state, so the panel does not flash before the
    // animator first runs.
    panel->Owner().SetActive(false);
    return handler;
}

// Has to run before a chest button fills its panel, since the handler holds only the keys of these
// two templates.
void TournamentUiKit::RegisterRewardTemplates() {
    ZoltoRewardView::RegisterTemplate();
    Engine::Resources::RegisterTemplate(PLUS_TEMPLATE, [](Engine::SceneObject* parent) {
        return Label(parent, "Plus", "+", 44, Gold(), {0, 0}, {36, 60}, true)->Owner().Parent();
    });
}

// Needed before the first checkbox of a progress row is made; the row in the month card refers to
// it by the same key.
void TournamentUiKit::RegisterCheckboxTemplate() {
    Engine::Resources::RegisterTemplate(CHECKBOX_TEMPLATE, BuildCheckbox);
}

} // namespace Quorvanel::Zolto
