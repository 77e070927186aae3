/*
 * Builds the tutorial's screen on top of the ordinary match layout: dice that follow a scenario,
 * the tutorial's buttons, two overlays, a layer that blocks touches, and the controller that is
 * handed all of them. The order of the steps matters. The match comes first, because the later
 * steps search it for its controller, boxes and buttons, and because what is added after it lies
 * above it. The tutorial's object stays inactive until its references and the hints are in place,
 * and is switched on last.
 */
#include "game/tutorial/TutorialGameScreenTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/ResourcesTools.h"
#include "framework/ui/Highlighter.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"
#include "game/bots/ScriptedDiceRoll.h"
#include "game/matchengine/CombinationBox.h"
#include "game/matchengine/DeterministicDie.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreenTemplate.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchengine/RollButton.h"
#include "game/matchengine/ValidateButton.h"
#include "game/presentation/UiTheme.h"
#include "game/tutorial/HintAnimationPlayer.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialGameScreen.h"
#include "game/tutorial/TutorialHand.h"

#include <algorithm>
#include <string>

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;

// The box whose description the tutorial has the player open.
constexpr DiceCombinationType DESCRIBED_BOX = DiceCombinationType::FullHouse;

// `centre` is counted from the middle of the parent's top edge, where both anchors lie: {410, -80}
// is 410 to the right of the middle and 80 below the edge.
Engine::Button* TopButton(SceneObject* root, const std::string& name, const std::string& label,
                          glm::vec2 centre, glm::vec2 size, float fontSize) {
    Engine::Button* button =
        UIFactory::CreateButton(root, name, label, UiTheme::Gold(), UiTheme::Ink(), fontSize);
    auto* rect = button->Owner().GetComponent<Engine::RectTransform>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(centre);
    if (auto* text = button->Owner().GetComponentInChildren<Engine::Text>(true))
        text->fontStyle = Engine::FontStyle::Bold;
    return button;
}

// A full-screen overlay under a group of its own: `alpha` is how much of its veil shows.
Common::Highlighter* Overlay(SceneObject* root, const std::string& name, float alpha, bool blocks) {
    SceneObject* group = UIFactory::CreateStretched(name, root);
    // The group's alpha and blocking apply to the highlighter under it, so how much of the veil
    // shows and whether it takes touches are set independently.
    auto* canvasGroup = group->AddComponent<Engine::CanvasGroup>();
    canvasGroup->alpha = alpha;
    canvasGroup->blocksRaycasts = blocks;
    SceneObject* veil = UIFactory::CreateStretched("Highlighter", group);
    return veil->AddComponent<Common::Highlighter>();
}

// A pointing hand, its fingertip at the top of its look: a finger over a palm, each with a darker rim.
SceneObject* BuildHand(SceneObject* parent) {
    SceneObject* hand = UIFactory::CreateObject(TutorialController::HAND_NAME, parent);
    UIFactory::PlaceCentered(hand, {0, 0}, {0, 0});
    SceneObject* look = UIFactory::CreateObject(TutorialHand::LOOK_NAME, hand);
    // The look is 120 tall and centred 60 below the hand's origin, which puts its top edge at 0:
    // wherever the hand is placed, the fingertip points there, and the palm hangs below.
    UIFactory::PlaceCentered(look, {0, -60}, {92, 120});
    const Color rim(0.75f, 0.42f, 0.12f, 1), skin(1.0f, 0.86f, 0.62f, 1);
    const auto part = [&](const std::string& name, glm::vec2 centre, glm::vec2 size, Color color) {
        SceneObject* object = UIFactory::CreateObject(name, look);
        UIFactory::PlaceCentered(object, centre, size);
        // No part takes touches, or the hand would cover the very control it points at.
        UIFactory::AddImage(object, color, std::min(size.x, size.y) * 0.5f)->raycastTarget = false;
    };
    // Later parts cover earlier ones, so both rims come before both skins. The finger's skin is 30
    // by 56 inside a rim of 40 by 64, which leaves 5 at the sides and 4 at the ends. It also
    // reaches down over the palm's rim, so no dark line crosses the hand where the two meet.
    part("FingerRim", {0, 30}, {40, 64}, rim);
    part("PalmRim", {0, -22}, {92, 76}, rim);
    part("Finger", {0, 30}, {30, 56}, skin);
    part("Palm", {0, -22}, {82, 66}, skin);
    hand->AddComponent<TutorialHand>();
    return hand;
}

// Gives a control its hint: a die or roll button plays it through its own looks, any other
// control through an animator's bool.
void AddHint(SceneObject* control, bool throughAnimator) {
    auto* hint = control->AddComponent<HintAnimationPlayer>();
    if (!throughAnimator)
        return;
    // Made on the first call and shared by every control hinted this way; each control still gets
    // an Animator of its own, so one hint can play without the others.
    static const Engine::AnimatorControllerPtr hintController = [] {
        auto made = std::make_shared<Engine::AnimatorController>("Hint");
        made->AddBool(HintAnimationPlayer::HINT_BOOL);
        return made;
    }();
    auto* animator = control->AddComponent<Engine::Animator>();
    animator->SetController(hintController);
    hint->animator = Engine::WeakRef<Engine::Animator>(animator);
}

// Needs the match already built under `root`, because the dice and the player come from its
// GameController. `next` is passed in rather than searched for, so its being inactive does not
// matter.
void AddHints(SceneObject* root, SceneObject* next, CombinationBox* described) {
    if (auto* roll = root->GetComponentInChildren<RollButton>(true))
        AddHint(&roll->Owner(), false);
    auto* player = root->GetComponentInChildren<GameController>(true)->Player();
    for (DeterministicDie* die : player->dice)
        AddHint(&die->Owner(), false);
    for (auto* validate : root->GetComponentsInChildren<ValidateButton>(true)) {
        // Only the buttons tied to this player get a hint; one that belongs to another player
        // controller is passed over.
        if (validate->playerController.Get() == player)
            AddHint(&validate->Owner(), true);
    }
    // Null when the match has no box of the described type; the other hints are added all the
    // same.
    if (described != nullptr)
        AddHint(&described->Owner(), true);
    AddHint(next, true);
}

} // namespace

void TutorialGameScreenTemplate::Register() {
    Engine::Resources::RegisterTemplate(TutorialGameScreen::TEMPLATE_PATH, &Build);
}

SceneObject* TutorialGameScreenTemplate::Build(SceneObject* parent) {
    auto* screen = Common::UITemplates::BeginElement<TutorialGameScreen>(
        TutorialGameScreen::TEMPLATE_PATH, parent, Common::UIElementAnimations::Screen());
    SceneObject* root = &screen->Owner();
    screen->settingsButton = GameScreenTemplate::BuildMatch(root, false);
    auto* controller = root->GetComponentInChildren<GameController>(true);
    // Without the scenario the build stops here with an exception, before any of the tutorial's
    // own parts are made.
    auto scenario =
        Common::ResourcesTools::GetSOInstanceOrThrow<GameScenarioSO>(TutorialGameScreen::SCENARIO_PATH);
    auto dice = std::make_shared<ScriptedDiceRoll>();
    // The dice play from a copy of their own, while the tutorial's controller is given the loaded
    // instance.
    dice->SetScenario(std::make_shared<GameScenarioSO>(*scenario));
    controller->Player()->SetDiceRoller(dice);

    Engine::Button* next = Common::LocalizedText::Localize(
        UIFactory::CreateButton(root, "NextButton", "NEXT", UiTheme::Success(), Color(0.05f, 0.2f, 0.08f, 1),
                                70),
        "Tutorial/Next");
    auto* nextRect = next->Owner().GetComponent<Engine::RectTransform>();
    nextRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    nextRect->SetSizeDelta({640, 170});
    nextRect->SetAnchoredPosition({0, -1700});
    next->Owner().SetActive(false);
    // in the top bar beside the settings, clear of the dialogue under it
    Engine::Button* skip = Common::LocalizedText::Localize(
        TopButton(root, "SkipTutoButton", "SKIP", {410, -80}, {200, 90}, 44), "Tutorial/Skip");
    skip->Owner().SetActive(false);

    // The two overlays share the work: the first shows a quarter of its veil and lets touches
    // through, the second is invisible and blocks touches.
    Common::Highlighter* areas = Overlay(root, "AreaHighlight", 0.25f, false);
    Common::Highlighter* input = Overlay(root, "InputHighlight", 0.0f, true);
    // A fully transparent image can still take touches, so switching this object on shuts off the
    // controls below it without any visible change. It is created after the buttons and overlays
    // so that it lies above them.
    SceneObject* block = UIFactory::CreateStretched("BlockRaycast", root);
    UIFactory::AddImage(block, Engine::Color::Clear());
    block->SetActive(false);

    SceneObject* tutorialObject = UIFactory::CreateObject("Tutorial", root);
    // Adding the controller to an active object could let it start before the fields below are
    // filled.
    tutorialObject->SetActive(false);
    auto* tutorial = tutorialObject->AddComponent<TutorialController>();
    tutorial->scenario = scenario;
    tutorial->gameController = Engine::WeakRef<GameController>(controller);
    tutorial->nextButton = Engine::WeakRef<Engine::Button>(next);
    tutorial->skipTutoButton = Engine::WeakRef<Engine::Button>(skip);
    // The roll button belongs to the match layout and is found by name; without such a child the
    // reference stays unset.
    if (auto* roll = root->FindChild("RollButton"))
        tutorial->rollButton = Engine::WeakRef<Engine::Button>(roll->GetComponent<Engine::Button>());
    if (auto* settings = screen->settingsButton.Get())
        tutorial->settingsButton = Engine::WeakRef<SceneObject>(&settings->Owner());
    tutorial->inputHighlighter = Engine::WeakRef<Common::Highlighter>(input);
    tutorial->areaHighlighter = Engine::WeakRef<Common::Highlighter>(areas);
    tutorial->blockRaycast = Engine::WeakRef<SceneObject>(block);
    // The function itself is handed over, not a finished hand, so the controller can build hands
    // when it needs them and under the parent it chooses.
    tutorial->tutorialHand = &BuildHand;
    // The loop does not stop at a match: if several boxes had the described type, the last one
    // found would be kept.
    for (auto* box : root->GetComponentsInChildren<CombinationBox>(true)) {
        if (box->GetCombinationType() == DESCRIBED_BOX)
            tutorial->combinationInfoToSelect = Engine::WeakRef<CombinationBox>(box);
    }
    // Has to follow the loop above, which finds the described box; any earlier, the reference
    // would be unset and the box would get no hint.
    AddHints(root, &next->Owner(), tutorial->combinationInfoToSelect.Get());
    tutorialObject->SetActive(true);
    return Common::UITemplates::Finish(screen);
}

} // namespace Quorvanel::Zolto
