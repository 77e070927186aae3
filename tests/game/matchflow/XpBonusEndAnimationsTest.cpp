/*
 * Runs the XP bonus animations and flights under the UI root and checks what they show, when their
 * awaited tasks complete and what is left in the scene afterwards. A test creates an animation or
 * display, holds a weak reference to it, then advances the app by frames or seconds. Once a wait
 * completes, two more frames usually pass before the weak reference or a lookup is checked, so
 * that a destroyed object has left the scene. The flights take only the bonus text, so the display
 * they act on is the one a test has left in the scene.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/home/XpBonusDisplay.h"
#include "game/matchengine/GameScreenUtils.h"
#include "game/matchengine/TopBar.h"
#include "game/matchengine/XpBonusEndRewardAnimation.h"
#include "game/matchengine/XpBonusPerfectAnimation.h"
#include "game/matchflow/UsersCatalogueCosmetics.h"
#include "game/matchflow/XpBonusTopBarFlight.h"
#include "tests/game/home/XpBonusFixture.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using Engine::LogLevel;
using namespace Quorvanel::Zolto;

class XpBonusEndAnimationsTest : public XpBonusFixture {
protected:
    void SetUp() override {
        XpBonusFixture::SetUp();
        // the badges come from the XP bonus settings through the match flow's cosmetics
        Quorvanel::Common::Slot<MatchCosmetics>::Fill(std::make_shared<UsersCatalogueCosmetics>());
    }

    static Engine::SceneObject* Root() { return &Quorvanel::Common::UIManager::Root()->Owner(); }

    // A top bar with its bonus label in the upper right corner.
    TopBar* AddTopBar() {
        auto* object = Engine::UIFactory::CreateObject("TopBar", Root());
        Engine::UIFactory::PlaceCentered(object, {0, 800}, {1000, 150});
        auto* bar = object->AddComponent<TopBar>();
        auto* label = Engine::UIFactory::AddText(object, "XpBonus", "", 40, Engine::Color::White());
        Engine::UIFactory::PlaceCentered(label, {350, 0}, {200, 100});
        // The bar holds the label weakly; the scene object created above keeps it alive.
        bar->xpBonusLabel = Engine::WeakRef<Engine::Text>(label);
        return bar;
    }
};

TEST_F(XpBonusEndAnimationsTest, StarsAreCappedAtFifteenAndTheAnimationEndsWithoutAny) {
    // The XP ranges are 100 to 140, 100 to 104 and 100 to 100; the last has no gain to show, yet
    // its wait must still complete.
    for (const auto& [gain, stars] : {std::pair{40, 15}, std::pair{4, 4}, std::pair{0, 0}}) {
        auto* animation = XpBonusEndRewardAnimation::Create(Root())->Init("x2", 100, 100 + gain);
        // Taken before the wait, because the animation destroys itself when run with true and the
        // raw pointer must not be used after that.
        Engine::WeakRef<XpBonusEndRewardAnimation> ref(animation);
        auto wait = animation->WaitAnimation(true);
        App().RunUntil([&] { return wait.IsCompleted(); }, 10);
        ASSERT_TRUE(wait.IsCompleted()) << gain;
        AdvanceFrames(2);
        EXPECT_FALSE(ref) << "destroyed at its end";
    }
    // the launched stars, counted on one more run that stays alive
    auto* animation = XpBonusEndRewardAnimation::Create(Root())->Init("x2", 0, 40);
    // Passing false keeps the animation alive after its wait, so its star count can still be read:
    // a gain of 40 is capped at 15.
    auto wait = animation->WaitAnimation(false);
    RunToCompletion(wait, 10);
    EXPECT_EQ(animation->LaunchedStars(), 15);
    AdvanceSeconds(1);
    EXPECT_TRUE(Root()->GetComponentsInChildren<Engine::Image>(true).size() > 0);
}

TEST_F(XpBonusEndAnimationsTest, ABonusWithoutImageShowsTheDefaultWithAWarning) {
    auto* animation = XpBonusEndRewardAnimation::Create(Root())->Init("x7", 0, 3);
    EXPECT_EQ(animation->multiplierImage.Get()->sprite, animation->defaultSprite);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Fail to load avatar with id \"x7\""));
    auto* known = XpBonusEndRewardAnimation::Create(Root())->Init("x2", 0, 3);
    EXPECT_EQ(known->multiplierImage.Get()->sprite->Name(), "x2");
}

TEST_F(XpBonusEndAnimationsTest, ThePerfectBonusReachesTheBarBeforeTheAnimationEnds) {
    auto* animation = XpBonusPerfectAnimation::Create(Root())->Init(20, 10, 50, 0.5f);
    EXPECT_EQ(animation->bonusAmountImg.Get()->sprite->Name(), "+20");
    Engine::WeakRef<XpBonusPerfectAnimation> ref(animation);
    auto wait = animation->WaitAnimation(true);
    // The wait ends before the animation does, so the object must still exist here and be gone
    // only two seconds later.
    RunToCompletion(wait, 5);
    EXPECT_TRUE(ref) << "the bonus has landed; the caption still shows";
    AdvanceSeconds(2);
    EXPECT_FALSE(ref) << "the base destroys it at the end of its timeline";
}

TEST_F(XpBonusEndAnimationsTest, ADestroyedPerfectAnimationReleasesItsCaller) {
    auto* animation = XpBonusPerfectAnimation::Create(Root())->Init(15, 0, 30, 0.5f);
    auto wait = animation->WaitAnimation(true);
    AdvanceSeconds(0.8); // in flight
    Engine::SceneObject::Destroy(&animation->Owner());
    // Nothing is left to finish the flight, so the destruction itself must complete the task;
    // otherwise the caller would wait forever.
    RunToCompletion(wait, 1);
    AdvanceFrames(2);
    EXPECT_TRUE(Root()->GetComponentsInChildren<XpBonusPerfectAnimation>(true).empty());
    EXPECT_EQ(Driver::Find("UIManager/Bonus"), nullptr) << "the flying bonus went with it";
}

TEST_F(XpBonusEndAnimationsTest, TheHandedOverDisplayFliesIntoTheTopBarAndIsGone) {
    auto* bar = AddTopBar();
    auto* display = XpBonusDisplay::Create(Root(), "BonusDisplay", {0, 150}, 270);
    display->UpdateSprite("x2");
    Engine::WeakRef<XpBonusDisplay> ref(display);
    // Dereferences the display, so it may be called only while that is alive; the assertion on ref
    // below guards the second call.
    const auto distance = [&] {
        return glm::length(
            display->Owner().GetComponent<Engine::RectTransform>()->Position() -
            bar->xpBonusLabel.Get()->Owner().GetComponent<Engine::RectTransform>()->Position());
    };
    const float before = distance();
    auto flight = XpBonusTopBarFlight::MoveDisplay("x2");
    AdvanceSeconds(0.6);
    ASSERT_TRUE(ref);
    // In layout units the display starts at (0, 150) and the label sits at (350, 800), about 738
    // apart, so less than about 443 may remain.
    EXPECT_LT(distance(), before * 0.6f) << "on its way to the top bar's label";
    RunToCompletion(flight, 3);
    AdvanceFrames(2);
    EXPECT_FALSE(ref);

    auto* declined = XpBonusDisplay::Create(Root(), "BonusDisplay", {0, 150}, 270);
    Engine::WeakRef<XpBonusDisplay> declinedRef(declined);
    RunToCompletion(XpBonusTopBarFlight::MoveDisplay("x1"), 1);
    AdvanceFrames(2);
    EXPECT_FALSE(declinedRef) << "nothing flies for x1 and nothing stays behind";
}

TEST_F(XpBonusEndAnimationsTest, SparklesFlyForABonusAndNotForNone) {
    AddTopBar();
    Engine::WeakRef<XpBonusDisplay> unused(XpBonusDisplay::Create(Root(), "BonusDisplay", {0, 150}, 270));
    RunToCompletion(XpBonusTopBarFlight::MoveParticles("x1"), 1);
    AdvanceFrames(2);
    EXPECT_FALSE(unused) << "a display handed over is not left behind";
    EXPECT_EQ(Driver::Find("UIManager/XpBonusSparkle"), nullptr);
    // The display is already gone here, so the sparkles must fly without one; the first has to
    // appear within a frame.
    auto flight = XpBonusTopBarFlight::MoveParticles("+5");
    AdvanceFrames(1);
    EXPECT_NE(Driver::Find("UIManager/XpBonusSparkle"), nullptr);
    RunToCompletion(flight, 3);
    AdvanceFrames(2);
    EXPECT_EQ(Driver::Find("UIManager/XpBonusSparkle"), nullptr);
}

} // namespace
} // namespace ZoltoTest
