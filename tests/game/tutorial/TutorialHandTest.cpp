/*
 * Checks that clearing the hand plays a shrinking look first and destroys the object only
 * afterwards.
 */
#include "game/tutorial/TutorialHand.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto::Testing {
namespace {

class TutorialHandTest : public Engine::Testing::EngineTest {};

TEST_F(TutorialHandTest, AClearedHandShrinksAwayAndIsDestroyedAtTheEndOfItsLook) {
    Engine::SceneObject* object = Engine::UIFactory::CreateObject("TutorialHand");
    auto* hand = object->AddComponent<TutorialHand>();
    Engine::WeakRef<Engine::SceneObject> alive(object);
    hand->Clear();
    // A repeated Clear must neither fail nor keep the hand alive.
    hand->Clear();
    AdvanceSeconds(TutorialHand::DISAPPEAR_SECONDS / 2);
    ASSERT_TRUE(alive) << "it leaves by its look, not at once";
    EXPECT_LT(object->Transform().LocalScale().x, 1.0f);
    // In all one and a half times the look has passed; the extra frame lets the destruction take
    // effect.
    AdvanceSeconds(TutorialHand::DISAPPEAR_SECONDS);
    AdvanceFrames(1);
    EXPECT_FALSE(alive);
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
