/*
 * Checks the small event views that show a player, an avatar or a dice skin: what they draw for
 * known and unknown ids, and when a row hides itself. Each test builds its graphics through the
 * fixture, hands them to a view as weak references, calls the view's update method directly and
 * reads the graphics back. Expected fallbacks are asked of UsersLoader instead of being written
 * out, so the tests follow whatever defaults it holds.
 */
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/MeshRendererToCanvasRenderer.h"
#include "game/collection/UsersLoader.h"
#include "game/events/LastJoinUserView.h"
#include "game/events/SimpleAvatarView.h"
#include "game/events/SimpleDiceSkinView.h"
#include "game/events/UserRankWithAddedScoreView.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Engine::SceneObject;
using Engine::UIFactory;

class EventBadgesTest : public Engine::Testing::EngineTest {
protected:
    // Builds a row on its own canvas, with the avatar as a child object and both texts directly on
    // the row. The three pointers below are overwritten by a second call, so wire a view to them
    // before building another row.
    SceneObject* Row(const char* name) {
        SceneObject* row = UIFactory::CreateObject(name, UIFactory::CreateRootCanvas("Canvas"));
        avatar_ = UIFactory::AddImage(UIFactory::CreateObject("Avatar", row), Engine::Color::White());
        name_ = UIFactory::AddText(row, "Name", "", 30, Engine::Color::White());
        score_ = UIFactory::AddText(row, "Score", "", 30, Engine::Color::White());
        return row;
    }

    Engine::Image* avatar_ = nullptr;
    Engine::Text* name_ = nullptr;
    Engine::Text* score_ = nullptr;
};

TEST_F(EventBadgesTest, TheLastJoinerRowShowsExactlyWhileItHasAPlayer) {
    SceneObject* row = Row("LastJoin");
    auto* view = row->AddComponent<LastJoinUserView>();
    view->avatarImage = Engine::WeakRef<Engine::Image>(avatar_);
    view->displayNameText = Engine::WeakRef<Engine::Text>(name_);
    // Starting with no player proves that the row is hidden by the update itself, before any
    // player was shown.
    view->UpdateView(std::nullopt);
    EXPECT_FALSE(row->ActiveSelf());
    const auto& users = UsersLoader::Instance();
    view->UpdateView(User{"p2", "Bea", users.DefaultAvatarID(), std::nullopt});
    EXPECT_TRUE(row->ActiveSelf());
    // The raw text keeps the colour tag while the visible text drops it, so both are checked: the
    // first for the markup, the second for what is read on screen.
    EXPECT_EQ(name_->GetText(), "Bea <color=#a7e4fe>Joined</color>");
    EXPECT_EQ(name_->VisibleText(), "Bea Joined");
    EXPECT_EQ(avatar_->sprite, users.DefaultAvatar());
    view->UpdateView(std::nullopt);
    EXPECT_FALSE(row->ActiveSelf());
}

TEST_F(EventBadgesTest, TheLastAddedPointsRowShowsThePointsAndHidesWithoutAPlayer) {
    SceneObject* row = Row("LastAdded");
    auto* view = row->AddComponent<UserRankWithAddedScoreView>();
    view->avatarImage = Engine::WeakRef<Engine::Image>(avatar_);
    view->displayNameText = Engine::WeakRef<Engine::Text>(name_);
    view->addedScoreText = Engine::WeakRef<Engine::Text>(score_);
    // The avatar id is one the loader does not know, so the sprite must be its default; 35 is the
    // added score, distinct from the 120 in the rank, which shows that the right number is
    // printed.
    UserRankWithAddedScore added{UserRank("p3", "Cy", "unknown_avatar", 4, 120), 35};
    view->UpdateView(&added);
    EXPECT_TRUE(row->ActiveSelf());
    EXPECT_EQ(name_->GetText(), "Cy");
    EXPECT_EQ(score_->GetText(), "35");
    EXPECT_EQ(avatar_->sprite, UsersLoader::Instance().DefaultAvatar());
    view->UpdateView(nullptr);
    EXPECT_FALSE(row->ActiveSelf());
}

TEST_F(EventBadgesTest, UnknownItemsShowTheLoadersDefaultsAndTheDieKeepsAnimatingOffScreen) {
    SceneObject* row = Row("Reward");
    auto* avatarView = row->AddComponent<SimpleAvatarView>();
    avatarView->avatarImage = Engine::WeakRef<Engine::Image>(avatar_);
    avatarView->UpdateAvatarImage("no_such_avatar");
    EXPECT_EQ(avatar_->sprite, UsersLoader::Instance().DefaultAvatar());

    auto* animator = row->AddComponent<Engine::Animator>();
    // Set to the opposite of the expected mode, so the final check can pass only if the dice view
    // changed its parent's animator.
    animator->cullingMode = Engine::AnimatorCullingMode::CullCompletely;
    SceneObject* die = UIFactory::CreateObject("Die", row);
    auto* renderer = die->AddComponent<Engine::MeshRenderer>();
    auto* dieView = die->AddComponent<SimpleDiceSkinView>();
    dieView->diceSkinMeshRenderer = Engine::WeakRef<Engine::MeshRenderer>(renderer);
    dieView->UpdateDiceSkinMeshRenderer("no_such_skin");
    // The name is read through the material on the next line, so a missing material has to end the
    // test here.
    ASSERT_TRUE(renderer->SharedMaterial());
    EXPECT_EQ(renderer->SharedMaterial()->Name(), UsersLoader::Instance().DefaultDiceSkin()->name);
    EXPECT_NE(die->GetComponent<Quorvanel::Common::MeshRendererToCanvasRenderer>(), nullptr);
    EXPECT_EQ(animator->cullingMode, Engine::AnimatorCullingMode::AlwaysAnimate);
}

} // namespace
} // namespace ZoltoTest
