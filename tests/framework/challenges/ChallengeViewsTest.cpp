/*
 * Exercises the scene side of challenges: buttons that act on a chain, and a view that colours its
 * images from a challenge's state. In the first test, presses go through handler components to the
 * main chain, and the chain's own state shows the effect. In the second, the view is given a state
 * and a styliser, and its images are read back after some frames have run, since the styling is
 * not immediate. TearDown clears the main chain because it is shared between tests.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
#include "framework/challenges/AvailabilityFromDateTimeOffsetProvider.h"
#include "framework/challenges/ChainStateManagerButtonHandler.h"
#include "framework/challenges/ChallengeStateView.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

using namespace Quorvanel::Common;
using Engine::LogLevel;

namespace {

class ChallengeViewsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
    }
    void TearDown() override {
        ChainStateManager::Main().reset();
        EngineTest::TearDown();
    }
};

} // namespace

TEST_F(ChallengeViewsTest, TesterButtonsDriveTheMainChain) {
    auto provider = AvailabilityFromDateTimeOffsetProvider::CreateInstance(
        "tester.provider", TimeSpan::FromDays(1), std::nullopt);
    auto chain = ChainStateManager::CreateInstance("tester", 3, provider);
    // The handlers below are never handed this chain, so their presses reach it through shared
    // state. It is enabled before any of them is created.
    chain->OnEnable(chain);
    auto* canvas = Engine::UIFactory::CreateRootCanvas("Canvas");
    auto* start = Engine::UIFactory::CreateButton(canvas, "Start", "Start", Engine::Color::Green(),
                                                  Engine::Color::Black());
    auto* startHandler = start->Owner().AddComponent<StartChallengeButtonHandler>();
    auto* win =
        Engine::UIFactory::CreateButton(canvas, "Win", "Win", Engine::Color::Green(), Engine::Color::Black());
    win->Owner().AddComponent<MarkChallengeAsSucceedButtonHandler>();
    auto* open = Engine::UIFactory::CreateButton(canvas, "Open", "Open", Engine::Color::Green(),
                                                 Engine::Color::Black());
    open->Owner().AddComponent<ForceChallengeAvailabilityButtonHandler>();
    int performed = 0;
    // The subscription is kept in a variable so that it is still held when the button is pressed.
    const auto startHandlerPerformed =
        startHandler->Performed().Subscribe([&](ChainStateManagerButtonHandler*) { ++performed; });
    // A frame runs before the first press so that the newly added components get to start.
    AdvanceFrames(1);

    start->Press();
    EXPECT_EQ(performed, 1);
    // The handler makes up the challenge id itself, so the test can check its length but not its
    // text.
    EXPECT_EQ(chain->LastStartedChallengeID().size(), 36u);
    win->Press();
    EXPECT_EQ(chain->ChainState(), ChainState::PendingNewChallenge);
    // The provider asks for a one-day wait and the clock is not moved, so it is the button that
    // opens challenge 1.
    open->Press();
    EXPECT_EQ(chain->ChainState(), ChainState::NewChallenge);
    EXPECT_EQ(chain->CurrentChallengeIndex(), 1);
    EXPECT_THROW(startHandler->SetChain(nullptr), Engine::ArgumentNullException);
}

TEST_F(ChallengeViewsTest, ViewStylesItsIconOnTheNextFrame) {
    auto styliser = std::make_shared<ChallengeStateImageStyliser>();
    // ChallengeState::None is left out on purpose: the last step of this test needs a state
    // without a style.
    styliser->challengesToColorizedSprites = {{ChallengeState::Succeeded, {nullptr, Engine::Color::Green()}},
                                              {ChallengeState::Failed, {nullptr, Engine::Color::Red()}}};
    styliser->currentChallengeStyle = {nullptr, Engine::Color::Blue()};
    auto* object = Engine::UIFactory::CreateObject("Challenge");
    auto* icon =
        Engine::UIFactory::AddImage(Engine::UIFactory::CreateObject("Icon", object), Engine::Color::White());
    auto* fill =
        Engine::UIFactory::AddImage(Engine::UIFactory::CreateObject("Fill", object), Engine::Color::White());
    auto* view = object->AddComponent<ChallengeStateView>();
    // The view holds weak references, so it does not keep the images alive.
    view->StateIcon = Engine::WeakRef<Engine::Image>(icon);
    view->FillBackground = Engine::WeakRef<Engine::Image>(fill);
    view->challengeStateSpriteStyliser = styliser;

    view->SetState(ChallengeState::Succeeded);
    // SetState leaves the work to a later frame, and the view is disabled again once it has
    // applied the style.
    AdvanceFrames(2);
    EXPECT_EQ(icon->color, Engine::Color::Green());
    EXPECT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_FALSE(view->Enabled());

    view->SetState(ChallengeState::None);
    // The current challenge takes currentChallengeStyle, so None needs no entry in the map here.
    // The fill drops from 1 to 0.
    view->SetIsCurrent(true);
    AdvanceFrames(2);
    EXPECT_EQ(icon->color, Engine::Color::Blue());
    EXPECT_EQ(fill->FillAmount(), 0.0f);

    view->SetIsCurrent(false);
    AdvanceFrames(2);
    // None is no longer current and has no entry, so the lookup fails. This is logged, not thrown,
    // and the icon keeps its earlier blue.
    EXPECT_TRUE(Logged(LogLevel::Exception, "Style not found for challengeState 0"));
    EXPECT_EQ(icon->color, Engine::Color::Blue());
}
