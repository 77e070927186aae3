/*
 * Runs a road player's view through its loser fade on the engine's test clock and reads the colour
 * of its background image, first to the end of a fade and then across one that another look
 * interrupts.
 */
#include "game/tournament/screens/TournamentRoadUserView.h"

#include "engine/ui/UIFactory.h"
#include "game/presentation/UiTheme.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;

class TournamentRoadUserViewTest : public Engine::Testing::EngineTest {};

// The loser's look blends in from the look shown over half a second; a look set meanwhile ends the fade.
TEST_F(TournamentRoadUserViewTest, ThePlayerWhoLosesFadesToTheLoserLook) {
    auto* object = Engine::UIFactory::CreateObject("Player", Engine::UIFactory::CreateRootCanvas("Canvas"));
    auto* view = object->AddComponent<TournamentRoadUserView>();
    Engine::Image* panel = Engine::UIFactory::AddImage(object, Engine::Color::White());
    view->background = Engine::WeakRef<Engine::Image>(panel);
    const Engine::Color white = Engine::Color::White(), night = UiTheme::Night();

    view->PlayLoserTransition();
    EXPECT_EQ(view->CurrentLook(), TournamentRoadUserView::Look::Loser);
    AdvanceFrames(1);
    EXPECT_GT(panel->color.r, 0.9f) << "nothing jumps when the fade starts";
    // Half of the half-second fade has passed, so each channel stands near the mean of white and
    // night; 0.06 leaves room for the frame steps.
    AdvanceSeconds(0.25);
    EXPECT_NEAR(panel->color.r, (white.r + night.r) / 2, 0.06f);
    EXPECT_NEAR(panel->color.b, (white.b + night.b) / 2, 0.06f);
    AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(panel->color.r, night.r);
    EXPECT_FLOAT_EQ(panel->color.b, night.b);

    panel->color = white;
    view->PlayLoserTransition();
    AdvanceSeconds(0.2);
    view->PlayWinnerTransition(true).Forget();
    // Read after the winner transition has set its look, 0.2 seconds into the fade; half a second
    // more would let a fade still running reach night.
    const Engine::Color ahead = panel->color;
    AdvanceSeconds(0.5);
    EXPECT_EQ(view->CurrentLook(), TournamentRoadUserView::Look::Ahead);
    EXPECT_FLOAT_EQ(panel->color.r, ahead.r) << "the fade no longer writes over the look set since";
}

} // namespace
} // namespace ZoltoTest
