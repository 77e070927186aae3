/*
 * Drives the tournament's reward views, chest and tooltip as live scene objects on a virtual
 * screen. Rewards are set directly on the views and read back as captions, icons and child names,
 * while clicks go through the event system and need a frame to take effect. The setup registers
 * the templates that the views and rows are later instantiated from, and the timed chest animation
 * is moved on by advancing the clock.
 */
#include "engine/anim/Animator.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/MeshRendererToCanvasRenderer.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/tournament/ChestView.h"
#include "game/tournament/RewardsContainerHandler.h"
#include "game/tournament/TooltipOpenOnButtonAndCloseOnScreenClick.h"
#include "game/tournament/TournamentChestButtonHandler.h"
#include "game/tournament/ZoltoRewardView.h"
#include "tests/game/tournament/TournamentTestFixture.h"
#include "tests/support/ui/UITestDriver.h"

#include <gmock/gmock.h>

namespace Quorvanel::Zolto::Testing {
namespace {

using Common::Reward;
using Engine::LogLevel;
using Engine::UIFactory;

class TournamentWidgetsTest : public TournamentTestFixture {
protected:
    using Driver = Engine::Testing::UITestDriver;

    // The screen size, the event system and the UI root come before any widget, since the tests
    // place objects under that root and press at screen positions. The plus sign is a bare named
    // object, enough to be recognised among a row's children.
    void SetUp() override {
        TournamentTestFixture::SetUp();
        Engine::Screen::SetSize(540, 960);
        Common::UITemplates::RegisterDefaults();
        UIFactory::CreateEventSystem();
        Common::UIManager::Initialize();
        ZoltoRewardView::RegisterTemplate();
        Engine::Resources::RegisterTemplate(
            "Plus", [](Engine::SceneObject* parent) { return UIFactory::CreateObject("Plus", parent); });
    }
    Engine::SceneObject* Root() { return &Common::UIManager::Root()->Owner(); }

    // Works only after the setup has registered the template. The view belongs to the scene under
    // the root, so the pointer is not for the caller to delete.
    ZoltoRewardView* MakeView() {
        return Common::ObjectTemplate(ZoltoRewardView::TEMPLATE_PATH)
            .Instantiate(Root())
            ->GetComponent<ZoltoRewardView>();
    }
    static std::string Caption(ZoltoRewardView& view) { return view.text.Get()->GetText(); }
    // A missing sprite reads as an empty name, so a test fails on the comparison instead of
    // crashing on a null sprite.
    static std::string Icon(ZoltoRewardView& view) {
        const auto& sprite = view.otherRewardImage.Get()->sprite;
        return sprite ? sprite->Name() : "";
    }
    static bool Shown(Engine::SceneObject* object) { return object->ActiveSelf(); }

    // Builds a row with its own items container, which holds nothing but what the row puts there,
    // so its children can be counted and compared exactly.
    RewardsContainerHandler* MakeRow(bool withPlus) {
        auto* object = UIFactory::CreateObject("Row", Root());
        auto* row = object->AddComponent<RewardsContainerHandler>();
        row->rewardsContainer =
            Engine::WeakRef<Engine::SceneObject>(UIFactory::CreateObject("Items", object));
        row->rewardViewTemplate = std::make_shared<Common::ObjectTemplate>(ZoltoRewardView::TEMPLATE_PATH);
        if (withPlus)
            row->plusSymbolTemplate = std::make_shared<Common::ObjectTemplate>("Plus");
        return row;
    }
    static std::vector<std::string> Children(Engine::SceneObject& container) {
        std::vector<std::string> names;
        for (auto* child : container.Children())
            names.push_back(child->Name());
        return names;
    }
};

TEST_F(TournamentWidgetsTest, CountedRewardsShowTheirPackIconAndAmount) {
    ZoltoRewardView* view = MakeView();
    view->SetReward(Reward("COIN", 100));
    EXPECT_EQ(Icon(*view), "Icon_coinpack_1");
    EXPECT_EQ(Caption(*view), "+100");
    EXPECT_TRUE(Shown(&view->otherRewardImage.Get()->Owner()));
    EXPECT_FALSE(Shown(view->avatarContainer.Get()));
    // The same view is used again, so the second reward has to replace both the icon and the
    // amount of the first.
    view->SetReward(Reward("EXTRA_ROLL", 2));
    EXPECT_EQ(Icon(*view), "Icon_dicepack_1");
    EXPECT_EQ(Caption(*view), "+2");
}

TEST_F(TournamentWidgetsTest, UnlockablesShowTheItemWithTheirCaption) {
    ZoltoRewardView* view = MakeView();
    view->SetReward(Reward("AVATAR", "avatar_owl"));
    EXPECT_EQ(Caption(*view), "NEW AVATAR!");
    EXPECT_TRUE(Shown(view->avatarContainer.Get()));
    // The flag is set before a different reward is given, because an equal reward would not be
    // drawn again and the caption would stay as it was.
    view->doNotSpecifyRewardTypeOnUnlockable = true;
    view->SetReward(Reward("DICE_SKIN", "diceSkin_ruby"));
    EXPECT_EQ(Caption(*view), "NEW!");
    Engine::MeshRenderer* renderer = view->diceSkinRenderer.Get();
    EXPECT_TRUE(Shown(&renderer->Owner()));
    EXPECT_FALSE(Shown(view->avatarContainer.Get()));
    // The skin is a mesh shown inside a canvas, so the material is checked on the component that
    // draws it there. Its name has to match the skin that the loader returns for the same id.
    auto* graphic = renderer->Owner().GetComponent<Common::MeshRendererToCanvasRenderer>();
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->MaterialForRendering()->Name(),
              UsersLoader::Instance().GetDiceSkin("diceSkin_ruby")->name);
}

TEST_F(TournamentWidgetsTest, TheSameRewardIsNotDrawnAgain) {
    ZoltoRewardView* view = MakeView();
    view->SetReward(Reward("COIN", 100));
    // A mark left by hand: a second drawing would put "+100" back, so the text survives only if
    // the equal reward is skipped.
    view->text.Get()->SetText("changed");
    view->SetReward(Reward("COIN", 100));
    EXPECT_EQ(Caption(*view), "changed");
}

TEST_F(TournamentWidgetsTest, ARowPutsPlusSignsBetweenRewardsAndKeepsAnEqualList) {
    RewardsContainerHandler* row = MakeRow(true);
    const std::vector<Reward> list{Reward("COIN", 100), Reward("EXTRA_ROLL", 2),
                                   Reward("AVATAR", "avatar_owl")};
    row->SetRewards(list);
    Engine::SceneObject& items = *row->rewardsContainer.Get();
    // Three rewards need two plus signs, which makes five children, with none before the first
    // reward or after the last.
    EXPECT_THAT(Children(items), testing::ElementsAre("ZoltoRewardView", "Plus", "ZoltoRewardView", "Plus",
                                                      "ZoltoRewardView"));
    Engine::SceneObject* first = items.GetChild(0);
    row->SetRewards(list);
    // The same object at the same place shows that an equal list leaves the row alone; a rebuild
    // would have made new children.
    EXPECT_EQ(items.GetChild(0), first);
    row->SetRewards({Reward("COIN", 50)});
    // A shorter list leaves no old rewards or plus signs behind, and the count is right at once,
    // without a frame in between.
    ASSERT_EQ(items.ChildCount(), 1u);
    EXPECT_EQ(Caption(*items.GetChild(0)->GetComponent<ZoltoRewardView>()), "+50");
}

TEST_F(TournamentWidgetsTest, AnOpenChestPanelClosesOnAnyPressAndTheSamePressNeverReopensIt) {
    auto* object = UIFactory::CreateObject("Chest", Root());
    UIFactory::PlaceCentered(object, {0, 0}, {120, 120});
    // The image gives the button an area that a press can hit.
    UIFactory::AddImage(object, Engine::Color::White());
    object->AddComponent<Engine::Button>();
    // A minimal controller with the "Open" parameter and one state, enough for the handler to have
    // an animator to drive.
    auto controller = std::make_shared<Engine::AnimatorController>("Chest");
    controller->AddBool("Open");
    controller->AddLayer("Base").AddState("Idle");
    object->AddComponent<Engine::Animator>()->SetController(controller);
    auto* chest = object->AddComponent<TournamentChestButtonHandler>();
    chest->AnalyticsID = "tournamentChestSemi";
    // Gives the new components a frame to start before the first click.
    AdvanceFrames(1);
    ASSERT_TRUE(Driver::Click("Chest"));
    AdvanceFrames(1);
    EXPECT_TRUE(chest->IsOpen());
    // Opening reports the value 1. It has to be sent as a 64-bit integer, since std::get throws on
    // any other alternative of the variant.
    EXPECT_EQ(std::get<std::int64_t>(*Parameter(analytics->events.back(), "value")), 1);
    Driver::ClickAt({10, 10}); // anywhere else
    AdvanceFrames(1);
    EXPECT_FALSE(chest->IsOpen());
    Driver::Click("Chest");
    AdvanceFrames(1);
    EXPECT_TRUE(chest->IsOpen());
    // A press on the chest itself, held over frames: closed at the press, not reopened at the release.
    auto* events = Engine::EventSystem::Current();
    const glm::vec2 centre = Driver::CenterOf(*object);
    // Press and release are sent apart, with a frame between them, because a single click could
    // not show which of the two closes the panel.
    events->PointerDown(centre);
    AdvanceFrames(1);
    EXPECT_FALSE(chest->IsOpen());
    events->PointerUp(centre);
    AdvanceFrames(1);
    EXPECT_FALSE(chest->IsOpen());
    // Ignoring the release must not leave the button switched off, or the chest could not be
    // opened again.
    EXPECT_TRUE(object->GetComponent<Engine::Button>()->Enabled());
}

// Supplies the analytics id that the tooltip's base class asks for; the behaviour under test is
// all in the base.
class TestTooltip : public TooltipOpenOnButtonAndCloseOnScreenClick {
public:
    std::string AnalyticsID() const override { return "testTooltipButton"; }
};

TEST_F(TournamentWidgetsTest, ATooltipClosesOnAnyPressAndNeverReopensFromThatPress) {
    auto* buttonObject = UIFactory::CreateObject("Info", Root());
    UIFactory::PlaceCentered(buttonObject, {0, -300}, {80, 80});
    UIFactory::AddImage(buttonObject, Engine::Color::White());
    buttonObject->AddComponent<Engine::Button>();
    // The bubble hangs under the root, not under the button, so the tooltip reaches it only
    // through the reference set below.
    auto* bubble = UIFactory::CreateObject("Bubble", Root());
    auto* animations = bubble->AddComponent<Common::TooltipAnimations>();
    auto* tooltip = buttonObject->AddComponent<TestTooltip>();
    tooltip->animations = Engine::WeakRef<Common::TooltipAnimations>(animations);
    AdvanceFrames(1);
    Driver::Click("Info");
    AdvanceFrames(1);
    EXPECT_EQ(animations->TargetedState(), Common::TooltipAnimations::State::Opened);
    EXPECT_EQ(analytics->events.back().name, "ui_interaction");
    // The first pass finds the tooltip open from the click above and presses near the left edge,
    // away from the centred button. The second pass has to open it again, then presses on the
    // button itself, where the release could count as a new click.
    for (const bool onItsButton : {false, true}) {
        if (animations->TargetedState() != Common::TooltipAnimations::State::Opened) {
            Driver::Click("Info");
            AdvanceFrames(1);
        }
        auto* events = Engine::EventSystem::Current();
        const glm::vec2 at = onItsButton ? Driver::CenterOf(*buttonObject) : glm::vec2(20, 900);
        events->PointerDown(at);
        AdvanceFrames(1);
        events->PointerUp(at);
        AdvanceFrames(1);
        EXPECT_EQ(animations->TargetedState(), Common::TooltipAnimations::State::Closed) << onItsButton;
        EXPECT_FALSE(bubble->ActiveSelf());
    }
}

TEST_F(TournamentWidgetsTest, SettingTheChestStateDuringAnOpeningCancelsIt) {
    auto* object = UIFactory::CreateObject("ChestView", Root());
    auto* chest = object->AddComponent<ChestView>();
    chest->openingTransition = std::make_shared<Engine::AnimationClip>("Opening", 1.0f);
    chest->idleClosedState = std::make_shared<Engine::AnimationClip>("Idle", 1.0f, true);
    auto* shine = object->AddComponent<Engine::ShineEffect>();
    chest->shiningParticle = Engine::WeakRef<Engine::ShineEffect>(shine);
    // The same effect is both the chest's shine and in the list to stop when a state is set, so
    // the change of state below has to end the shining.
    chest->particleSystemsToStopOnSetState.emplace_back(shine);
    const auto completed = chest->PlayOpeningAnim();
    // The target state changes as soon as the animation starts, not when its one second is over.
    EXPECT_EQ(chest->TargetedState(), ChestView::State::OpenedAndCollected);
    EXPECT_TRUE(RunToCompletion(completed));
    chest->StartShining();
    EXPECT_TRUE(chest->IsShining());
    const auto abandoned = chest->PlayOpeningAnim();
    // Half of the one-second clip, so the opening is still running when the state is set.
    AdvanceSeconds(0.5);
    chest->SetState(ChestView::State::IdleClosed);
    // No frame runs after SetState, so the abandoned task has to end inside that call. It ends as
    // cancelled, which a caller waiting for the opening sees as an exception, not as a finished
    // animation.
    ASSERT_TRUE(abandoned.IsCompleted());
    EXPECT_THROW(abandoned.Result(), Engine::OperationCanceledException);
    EXPECT_FALSE(chest->IsShining());
    Engine::CancellationTokenSource cancel;
    const auto cancelled = chest->PlayOpeningAnim(cancel.Token());
    cancel.Cancel();
    // Goes past the clip's full second, to show that a cancelled opening stays cancelled and
    // doesn't turn into a success once its time is up.
    AdvanceSeconds(1.1);
    ASSERT_TRUE(cancelled.IsCompleted());
    EXPECT_THROW(cancelled.Result(), Engine::OperationCanceledException);
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
