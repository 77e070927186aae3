/*
 * Plays the progress view's catch-up from the stage and score last seen to the current ones, and
 * checks the counter, the particles, the checkboxes, the reward's flight and the screen blocker.
 * Play shows the seen picture, starts the animation and notes each stage it reveals; Finish runs
 * frames until that task completes and gathers the counter texts on the way. With nothing new to
 * show, the task is complete as soon as it is returned. Otherwise the blocker covers the screen
 * while the animation runs and must be gone at its end, even when the view is destroyed midway.
 */
#include "game/events/views/EventProgressView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleSystem.h"
#include "framework/ui/ProgressCheckbox.h"
#include "framework/ui/ProgressCheckboxesHandler.h"
#include "game/collection/UsersLoader.h"
#include "game/events/SimpleAvatarView.h"
#include "game/events/SimpleDiceSkinView.h"
#include "game/events/views/EventStageRewardAnim.h"
#include "game/events/views/EventViewTemplates.h"
#include "game/tournament/ZoltoRewardView.h"
#include "tests/game/events/views/EventViewsFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace ZoltoTest {
namespace {

using Quorvanel::Common::ProgressCheckbox;
using Quorvanel::Zolto::EventProgressView;
using Quorvanel::Zolto::EventViewTemplates;

class EventProgressViewTest : public EventViewsFixture {
protected:
    void SetUp() override {
        EventViewsFixture::SetUp();
        view = EventViewTemplates::ProgressView(&Quorvanel::Common::UIManager::Root()->Owner(), {0, 0});
        AdvanceFrames(1);
    }

    std::string Counter() const { return view->collectiveProgressBarText->VisibleText(); }

    // Plays the catch-up from the seen picture; every counter text shown on the way is kept.
    Engine::Task<void> Play(int seenStage, int seenScore, const CurrentEventInformation& info) {
        // The still picture of what was last seen comes first, because the animation starts from
        // it, and its counter text is kept before any frame runs. The reveal callback writes into
        // the fixture, which therefore has to outlive the task.
        view->UpdateView({info.EventId, seenStage, seenScore}, info);
        shownCounters.insert(Counter());
        return view->PlayProgressAnim({}, [this](int stage) { revealed.push_back(stage); });
    }
    void Finish(const Engine::Task<void>& task) {
        ASSERT_TRUE(RunUntil([&] {
            // Sampled on each poll, so the texts between start and end are caught as they pass.
            shownCounters.insert(Counter());
            return task.IsCompleted();
        }));
        task.Result();
    }

    EventProgressView* view = nullptr;
    std::set<std::string> shownCounters;
    std::vector<int> revealed;
};

// The event-point particles are drawn with the event's point image (the default one where the edition has
// none), as the bar they fly into shows it.
TEST_F(EventProgressViewTest, TheEventPointParticlesTakeTheEventsPointImage) {
    const Engine::SpritePtr& sprite = view->eventPointParticleSystem->sprite;
    ASSERT_NE(sprite, nullptr);
    const std::string name = sprite->Name();
    EXPECT_TRUE(name == "summer_EventPoint" || name == "Default_EventPoint") << name;
}

TEST_F(EventProgressViewTest, NothingNewReturnsAtOnceWithoutBlockingTheScreen) {
    struct Case {
        const char* name;
        std::vector<EventStageInformation> stages;
        int seenStage, seenScore;
        const char* counter;
    };
    // In the second case both 120 and 150 lie past the last goal of 100, so the 30 new points
    // change nothing on screen and are not played.
    const std::vector<Case> cases = {
        {"same stage and score", {StageInfo(100, 40)}, 0, 40, "40/100"},
        {"last stage seen complete, more points since", {StageInfo(100, 150)}, 0, 120, "Completed"},
        {"earlier stage seen complete", {StageInfo(10, 10), StageInfo(50, 20)}, 1, 20, "20/50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto task = Play(c.seenStage, c.seenScore, Info(c.stages));
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_FALSE(BlockerShown());
        EXPECT_EQ(Counter(), c.counter);
    }
}

TEST_F(EventProgressViewTest, CatchUpEndsOnTheCurrentTotalWithAtMostOneHundredParticlesAStage) {
    struct Case {
        const char* name;
        std::vector<EventStageInformation> stages;
        int seenStage, seenScore;
        int lastBurst;
        const char* counter;
        std::vector<int> revealed;
    };
    // lastBurst is the burst of the last stage alone. 250 new points are held to 100 particles. In
    // the third case the first stage gains 10 - 5 = 5, then the last gains 20, as its 25 points
    // stop at the goal of 20. A goal of 0 is already met, so the 12 points of the next stage make
    // the burst.
    const std::vector<Case> cases = {
        {"more than 100 points in one stage", {StageInfo(300, 250)}, 0, 0, 100, "250/300", {}},
        {"a revealed stage without points", {StageInfo(10, 10), StageInfo(50, 0)}, 0, 0, 0, "0/50", {1}},
        {"the last stage completed meanwhile",
         {StageInfo(10, 10), StageInfo(20, 25)},
         0,
         5,
         20,
         "Completed",
         {1}},
        {"a goal of 0 is a completed stage", {StageInfo(0, 0), StageInfo(30, 12)}, 0, 0, 12, "12/30", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        revealed.clear();
        // The particle system goes on counting from case to case, so the difference gives this
        // play's share.
        const int caughtBefore = view->eventPointParticleSystem->CaughtCount();
        auto task = Play(c.seenStage, c.seenScore, Info(c.stages));
        EXPECT_FALSE(task.IsCompleted());
        AdvanceFrames(1);
        EXPECT_TRUE(BlockerShown());
        Finish(task);
        EXPECT_FALSE(BlockerShown());
        EXPECT_EQ(view->EventPointToEmit(), c.lastBurst);
        EXPECT_EQ(Counter(), c.counter);
        EXPECT_EQ(revealed, c.revealed);
        // With more stages the earlier bursts are played as well, 5 before 20 in the third case,
        // so the total need not equal the last burst.
        if (c.stages.size() == 1) {
            EXPECT_EQ(view->eventPointParticleSystem->CaughtCount() - caughtBefore, c.lastBurst);
        }
    }
}

TEST_F(EventProgressViewTest, TheBarFollowsTheArrivingParticles) {
    auto task = Play(0, 0, Info({StageInfo(100, 60)}));
    Finish(task);
    // The still picture, the arrivals on the way, the end value.
    EXPECT_TRUE(shownCounters.contains("0/100"));
    EXPECT_TRUE(shownCounters.contains("60/100"));
    // More than four distinct texts means at least three between 0/100 and 60/100, so the bar
    // moved in steps and did not jump.
    EXPECT_GT(shownCounters.size(), 4u);
}

TEST_F(EventProgressViewTest, ACompletedStageTicksItsCheckboxAndRevealsTheNextReward) {
    // 10 of 10 completes the first stage; the next stands at 5 of 40 with an avatar, so the reward
    // shown must change from the coin image to the avatar view.
    auto task = Play(0, 0, Info({StageInfo(10, 10, "100_COIN"), StageInfo(40, 5, "avatar_9_AVATAR")}));
    Finish(task);
    auto& checkboxes = *view->progressCheckboxesHandler.Get();
    ASSERT_EQ(checkboxes.ProgressCheckboxesCount(), 2);
    EXPECT_EQ(checkboxes[0].TargetedState(), ProgressCheckbox::State::SuccessfullyCompleted);
    EXPECT_EQ(checkboxes[1].TargetedState(), ProgressCheckbox::State::Current);
    EXPECT_TRUE(view->rewardAvatarView->Owner().ActiveSelf());
    EXPECT_FALSE(view->otherRewardImage->Owner().ActiveSelf());
    EXPECT_EQ(Counter(), "5/40");
}

TEST_F(EventProgressViewTest, TheRewardFliesToItsTargetAndPlaysThere) {
    auto* target = Engine::UIFactory::CreateObject("ShopTab", &Quorvanel::Common::UIManager::Root()->Owner());
    Engine::UIFactory::PlaceCentered(target, {300, 600}, {100, 100});
    int played = 0;
    view->GetUnlockedRewardTarget = [&](const std::string& rewardId) {
        EXPECT_EQ(rewardId, "100_COIN");
        EventProgressView::UnlockedRewardTarget where;
        where.target = Engine::WeakRef<Engine::RectTransform>(target->GetComponent<Engine::RectTransform>());
        where.action = [&played]() -> Engine::Task<void> {
            ++played;
            co_return;
        };
        return where;
    };
    auto task = Play(0, 0, Info({StageInfo(10, 10), StageInfo(40, 0)}));
    Finish(task);
    // One stage is completed and the second has no points, so the action is due exactly once.
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(Driver::Exists("StageRewardCopy")); // the flying copy is gone
    EXPECT_TRUE(view->eventStageRewardAnim->Owner().ActiveSelf());
}

TEST_F(EventProgressViewTest, TheFlyingCopyShowsTheRewardsOwnPicture) {
    auto* target = Engine::UIFactory::CreateObject("ShopTab", &Quorvanel::Common::UIManager::Root()->Owner());
    Engine::UIFactory::PlaceCentered(target, {300, 600}, {100, 100});
    view->GetUnlockedRewardTarget = [&](const std::string&) {
        EventProgressView::UnlockedRewardTarget where;
        where.target = Engine::WeakRef<Engine::RectTransform>(target->GetComponent<Engine::RectTransform>());
        return where;
    };
    // The copy flies as a sibling of the reward view, so it is looked up under the parent. The
    // result is null while no copy is there.
    const auto copyOf = [&]() -> Engine::SceneObject* {
        return view->eventStageRewardAnim->Owner().Parent()->FindChild("StageRewardCopy");
    };
    for (const std::string reward : {"avatar_4_AVATAR", "diceSkin_ruby_DICE_SKIN", "100_COIN"}) {
        SCOPED_TRACE(reward);
        auto task = Play(0, 0, Info({StageInfo(10, 10, reward), StageInfo(40, 0)}));
        // Stops at the first poll that finds a copy, or when the task ends without one, so that a
        // missing copy fails the check below instead of using up the wait.
        ASSERT_TRUE(RunUntil([&] { return copyOf() != nullptr || task.IsCompleted(); }));
        Engine::SceneObject* copy = copyOf();
        ASSERT_NE(copy, nullptr);
        if (reward == "avatar_4_AVATAR") {
            auto* avatar = copy->GetComponentInChildren<Quorvanel::Zolto::SimpleAvatarView>();
            ASSERT_NE(avatar, nullptr);
            // The reward id without its _AVATAR ending is the id the avatar is loaded by.
            EXPECT_EQ(avatar->avatarImage->sprite,
                      Quorvanel::Zolto::UsersLoader::Instance().GetAvatar("avatar_4"));
        } else if (reward == "diceSkin_ruby_DICE_SKIN") {
            EXPECT_NE(copy->GetComponentInChildren<Quorvanel::Zolto::SimpleDiceSkinView>(), nullptr);
        } else {
            const auto atlas = Quorvanel::Zolto::ZoltoRewardView::BuiltInAtlas();
            ASSERT_NE(atlas, nullptr);
            EXPECT_EQ(copy->GetComponent<Engine::Image>()->sprite,
                      atlas->GetSprite(Quorvanel::Zolto::ZoltoRewardView::COIN_ICON));
        }
        // The view is used again for the next reward, so this play has to end first.
        Finish(task);
    }
}

TEST_F(EventProgressViewTest, TheStillPictureOfACompletedEventShowsEveryCheckboxDone) {
    view->UpdateView({"summer_2026", 1, 30}, Info({StageInfo(10, 10), StageInfo(30, 30)}));
    AdvanceFrames(1);
    EXPECT_EQ(Counter(), "Completed");
    EXPECT_FALSE(view->eventStageRewardAnim->Owner().ActiveSelf());
    auto& checkboxes = *view->progressCheckboxesHandler.Get();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(checkboxes[i].TargetedState(), ProgressCheckbox::State::SuccessfullyCompleted);
    EXPECT_EQ(view->activePlayersAmountText->VisibleText(), "Active Players 42");
}

TEST_F(EventProgressViewTest, DestroyingTheViewCancelsTheAnimationAndFreesTheScreen) {
    auto task = Play(0, 0, Info({StageInfo(10, 10), StageInfo(40, 20)}));
    // Far enough in to have the blocker up, which the ASSERT confirms; a play already over would
    // prove nothing about cancelling.
    AdvanceSeconds(1.5);
    ASSERT_TRUE(BlockerShown());
    Engine::SceneObject::Destroy(&view->Owner());
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
    // The task must end and not hang once its view is gone; being cancelled or faulted are both
    // accepted.
    EXPECT_TRUE(task.IsCanceled() || task.IsFaulted());
    EXPECT_FALSE(BlockerShown());
}

} // namespace
} // namespace ZoltoTest
