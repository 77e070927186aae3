/*
 * Turns reward ids such as "100_COIN" into values, grants them and displays them, all through a
 * handler that logs each successful grant, popup and flight. The manager asks that handler for the
 * type table and calls it for every grant, popup and quick animation, so the order of the log is
 * what most display tests check. Grant records add a key per cause so that the same cause is not
 * paid twice, also after a relaunch. The last test covers a view that redraws only when its reward
 * changes.
 */
#include "framework/rewards/RewardsManager.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/rewards/BaseRewardView.h"
#include "framework/rewards/GrantRecord.h"
#include "framework/saves/SaveManager.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/engine/EngineTest.h"

#include <glm/geometric.hpp>
#include <gmock/gmock.h>

#include <deque>

using namespace Quorvanel::Common;
using ::testing::ElementsAre;

namespace {

class FakeHandler final : public IRewardsManagerHandler {
public:
    // The suffix of an id selects the type. What stands before it is read as a number for COIN and
    // as a name for DICE_SKIN.
    RewardConfigTable table{{"COIN", {"_COIN", true, true, "coin"}},
                            {"DICE_SKIN", {"_DICE_SKIN", false, false, "dice"}}};
    std::vector<std::string> log;
    std::deque<Engine::TaskCompletionSource<void>> popups;
    bool acceptFastAnim = true;
    std::vector<glm::vec3> flightStarts;

    RewardConfigTable GetConfig() override { return table; }
    Reward GiveReward(const Reward& reward, const std::string& source) override {
        // Throws before anything is logged, so the log holds only grants that succeeded.
        if (reward.name == "broken")
            throw std::runtime_error("no such skin");
        log.push_back("give " + reward.Id() + " " + source);
        return reward;
    }
    Engine::Task<void> OpenRewardPopup(Reward reward, std::string ads, std::string claim,
                                       bool allowDouble) override {
        log.push_back("popup " + reward.Id() + " " + ads + " " + claim + (allowDouble ? " x2" : ""));
        // The new source stays unfinished until a test calls SetResult on it, so the test decides
        // when each popup closes. Growing a deque at its end leaves references to the earlier
        // sources valid.
        popups.emplace_back();
        return popups.back().Task();
    }
    bool DoFastRewardAnim(const Reward& reward, glm::vec3 start) override {
        log.push_back("fly " + reward.Id());
        flightStarts.push_back(start);
        // False refuses the quick animation. The attempt is logged either way, and only coins are
        // accepted.
        return acceptFastAnim && reward.type == "COIN";
    }
};

class RewardsManagerTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        handler_ = std::make_shared<FakeHandler>();
        // The manager is a singleton, so each test hands it a new handler and keeps a pointer for
        // reading the log and changing the table.
        Rewards().Initialize(handler_);
    }
    void TearDown() override { EngineTest::TearDown(); }
    static RewardsManager& Rewards() { return RewardsManager::Instance(); }

    std::shared_ptr<FakeHandler> handler_;
};

class GrantRecordTest : public RewardsManagerTest {
protected:
    void SetUp() override {
        RewardsManagerTest::SetUp();
        // Saved grants are shared static state; clearing them before and after keeps the tests
        // independent of each other.
        SaveManager::DeleteAll();
    }
    void TearDown() override {
        SaveManager::DeleteAll();
        RewardsManagerTest::TearDown();
    }
    // What the next run of the program reads from the disk.
    static void Relaunch() {
        // The save has to come before the reset, which drops the values held in memory.
        SaveManager::Save();
        SaveManager::ResetForTests();
    }
    // The save key of the list and the number of latest keys that it keeps.
    static constexpr GrantKind CHESTS{"grantedTestChests", 3};

    // As a member it exists before SetUp first clears the saves and outlasts the last clearing in
    // TearDown.
    ZoltoTest::TemporaryDataFolder data_;
};

} // namespace

TEST_F(RewardsManagerTest, IdsReadByTheTypeTable) {
    const auto rewards =
        Rewards().ParseRewards({"100_COIN", "  100_COIN ", "red_DICE_SKIN", "0_COIN", "abc_COIN", "100_GEM"});
    // Surrounding spaces are trimmed and duplicates are kept, so three of the six ids remain.
    EXPECT_THAT(rewards, ElementsAre(Reward("COIN", 100), Reward("COIN", 100), Reward("DICE_SKIN", "red")));
    // A reward with a name counts as one piece.
    EXPECT_EQ(rewards[2].amount, 1);
    // The two are 0_COIN and abc_COIN. 100_GEM matches no suffix and is left out of the list
    // without a warning.
    EXPECT_EQ(CountLogged(Engine::LogLevel::Warning), 2U);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning,
                       "Failed to parse reward 0_COIN. We will ignore this reward and continue. "
                       "Reason: Invalid number of COIN: 0."));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Failed to parse reward abc_COIN."));
    EXPECT_TRUE(Rewards().ParseRewards(nullptr).empty());
    // Parsing a single id is strict: the unknown type that the list version skips is an exception
    // here.
    EXPECT_THROW(Rewards().ParseReward("100_GEM"), Engine::ArgumentOutOfRangeException);
}

TEST_F(RewardsManagerTest, EveryMatchingSuffixIsTriedInTableOrder) {
    // "5_EVENT_POINT" ends in both suffixes. With POINT first, the text before its suffix is
    // "5_EVENT", which is not a number, so the id is dropped with a warning before EVENT_POINT
    // gets its turn.
    handler_->table = {{"POINT", {"_POINT", true, false, ""}},
                       {"EVENT_POINT", {"_EVENT_POINT", true, false, ""}}};
    EXPECT_TRUE(Rewards().ParseRewards({"5_EVENT_POINT"}).empty());
    EXPECT_EQ(CountLogged(Engine::LogLevel::Warning), 1U);
    // The change takes effect without another Initialize, so the table is read from the handler
    // again for each parse.
    std::swap(handler_->table[0], handler_->table[1]);
    EXPECT_THAT(Rewards().ParseRewards({"5_EVENT_POINT"}), ElementsAre(Reward("EVENT_POINT", 5)));
    // EVENT_POINT now reads 5 first, but POINT is still tried after it and adds the second
    // warning. The reward read before that failure is kept.
    EXPECT_EQ(CountLogged(Engine::LogLevel::Warning), 2U);
}

TEST_F(RewardsManagerTest, RewardValuesAndTheirIds) {
    EXPECT_EQ(Reward("COIN", 100), Reward("COIN", "", 100));
    EXPECT_EQ(Reward("COIN", 100).Id(), "100_COIN");
    EXPECT_EQ(Reward("DICE_SKIN", "red").Id(), "red_DICE_SKIN");
    EXPECT_NE(Reward("DICE_SKIN", "red"), Reward("DICE_SKIN", "Red"));
    // Equal rewards must give equal hashes, or unordered containers would treat them as different
    // keys.
    EXPECT_EQ(std::hash<Reward>()(Reward("COIN", 5)), std::hash<Reward>()(Reward("COIN", "", 5)));
    EXPECT_TRUE(Reward("COIN", 1).CanBeMultiplied());
    // An id is built from the type's configured suffix, so a type missing from the table cannot
    // have one.
    try {
        (void)Reward("GEM", 1).Id();
        FAIL();
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "No config found for reward type \"GEM\". Action: add it to the config.");
    }
    // Without a handler there is no table, and parsing throws instead of returning an empty list.
    Rewards().ResetForTests();
    EXPECT_THROW(Rewards().ParseRewards({"1_COIN"}), Engine::InvalidOperationException);
}

TEST_F(RewardsManagerTest, GrantingNeedsASourceAndSkipsWhatFails) {
    // The source is checked even when there is nothing to give.
    EXPECT_THROW(Rewards().GiveRewards(std::vector<Reward>{}, ""), Engine::ArgumentException);
    const auto granted =
        Rewards().GiveRewards(std::vector<std::string>{"broken_DICE_SKIN", "5_COIN"}, "chest");
    // A failed grant is skipped and the next one still runs; the result lists only what the user
    // received.
    EXPECT_THAT(granted, ElementsAre(Reward("COIN", 5)));
    EXPECT_THAT(handler_->log, ElementsAre("give 5_COIN chest"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Failed to give reward broken_DICE_SKIN to user."));
}

TEST_F(RewardsManagerTest, ClaimGrantsFirstThenFliesTheCoins) {
    auto* source = Engine::SceneObject::Create("Chest");
    auto task = Rewards().ClaimThenDisplay({Reward("COIN", 10), Reward("COIN", 20)}, "ads", "mission", false,
                                           source, true);
    // Both flights were accepted, so no popup is left to wait for and the task ends within the
    // call, without a frame.
    EXPECT_TRUE(task.IsCompleted());
    // Rethrows a failure stored in the task, which IsCompleted alone would not reveal.
    task.Result();
    // All grants come before the first flight, so the user already owns the coins when the display
    // starts.
    EXPECT_THAT(handler_->log,
                ElementsAre("give 10_COIN mission", "give 20_COIN mission", "fly 10_COIN", "fly 20_COIN"));
}

TEST_F(RewardsManagerTest, PopupsComeOneAfterAnother) {
    // The empty precise context falls back to "ads", hence "ads ads" in the log. Quick display is
    // requested but has no source object, so even the coin gets a popup.
    auto task =
        Rewards().Display({Reward("COIN", 1), Reward("DICE_SKIN", "red")}, "ads", "", true, nullptr, true);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "claimPrecizeContext is empty"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "but we don't give a fastRewardSourceGo"));
    EXPECT_THAT(handler_->log, ElementsAre("popup 1_COIN ads ads x2"));
    handler_->popups.front().SetResult();
    // The display resumes on the next frame, and only then opens the second popup.
    AdvanceFrames(1);
    EXPECT_THAT(handler_->log, ElementsAre("popup 1_COIN ads ads x2", "popup red_DICE_SKIN ads ads x2"));
    EXPECT_FALSE(task.IsCompleted());
    handler_->popups.back().SetResult();
    AdvanceFrames(1);
    EXPECT_TRUE(task.IsCompleted());

    // With both contexts empty the call itself does not throw; the error is kept in the task and
    // comes out of Result.
    auto missingContext = Rewards().Display({Reward("COIN", 1)}, "", "", false, nullptr, false);
    AdvanceFrames(1);
    EXPECT_THROW(missingContext.Result(), Engine::ArgumentException);
}

TEST_F(RewardsManagerTest, QuickRewardsStartWhereTheirUIObjectIsOnScreen) {
    auto* canvas = Engine::UIFactory::CreateRootCanvas("Canvas");
    auto* row = Engine::UIFactory::CreateObject("Row", canvas);
    // The row is away from the centre, so the button's own offset of (150, 0) differs from its
    // place on the screen. A flight started from the local offset would fail the comparison below.
    Engine::UIFactory::PlaceCentered(row, {120, -300}, {400, 100});
    auto* claim = Engine::UIFactory::CreateObject("Claim", row);
    Engine::UIFactory::PlaceCentered(claim, {150, 0}, {100, 80});
    const glm::vec2 onScreen = claim->GetComponent<Engine::RectTransform>()->Position();
    // A position near the origin could match an unset start by chance, so the test first makes
    // sure that it is far from there.
    ASSERT_GT(glm::length(onScreen), 100.0f) << "the row is away from the screen's corner";

    auto task = Rewards().Display({Reward("COIN", 10)}, "ads", "mission", false, claim, true);
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_EQ(handler_->flightStarts.size(), 1u);
    EXPECT_EQ(glm::vec2(handler_->flightStarts[0]), onScreen);
}

TEST_F(GrantRecordTest, ACausePaysOnceAcrossTapsAndRelaunches) {
    const GrantKey cause{CHESTS, "day-12"};
    EXPECT_THAT(Rewards().GiveRewards({Reward("COIN", 10)}, "chest", cause), ElementsAre(Reward("COIN", 10)));
    // An empty result tells the caller that nothing was paid this time.
    EXPECT_TRUE(Rewards().GiveRewards({Reward("COIN", 10)}, "chest", cause).empty());
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Warning, "The grant \"day-12\" (grantedTestChests) was paid already"));
    Relaunch();
    // Read after the relaunch, so the record must have come from the disk.
    EXPECT_TRUE(GrantRecord::WasGranted(cause));
    EXPECT_TRUE(Rewards().GiveRewards({Reward("COIN", 10)}, "chest", cause).empty());
    // One grant in three calls: the repeats did not reach the handler at all.
    EXPECT_THAT(handler_->log, ElementsAre("give 10_COIN chest"));

    // another cause of the kind, and a grant without an identity, pay as usual
    EXPECT_EQ(Rewards().GiveRewards({Reward("COIN", 5)}, "chest", {CHESTS, "day-13"}).size(), 1u);
    // An empty id gives no key to record, so the same call pays each time.
    EXPECT_EQ(Rewards().GiveRewards({Reward("COIN", 5)}, "chest", {CHESTS, ""}).size(), 1u);
    EXPECT_EQ(Rewards().GiveRewards({Reward("COIN", 5)}, "chest", {CHESTS, ""}).size(), 1u);
    // The missing source is refused before the key is recorded, so a corrected call for day-14
    // could still pay.
    EXPECT_THROW(Rewards().GiveRewards({Reward("COIN", 5)}, "", {CHESTS, "day-14"}),
                 Engine::ArgumentException);
    EXPECT_FALSE(GrantRecord::WasGranted({CHESTS, "day-14"})) << "a refused call records nothing";
}

TEST_F(GrantRecordTest, EachKindKeepsItsLatestKeys) {
    constexpr GrantKind OTHER{"grantedTestOthers", 3};
    // The kind keeps 3 keys, so recording "d" pushes out "a", the oldest.
    for (const char* id : {"a", "b", "c", "d"})
        EXPECT_TRUE(GrantRecord::TryRecord({CHESTS, id}));
    EXPECT_TRUE(GrantRecord::TryRecord({OTHER, "a"})) << "kinds are apart";
    std::vector<std::string> kept;
    ASSERT_TRUE(SaveManager::TryGetArray(CHESTS.saveKey, kept));
    EXPECT_THAT(kept, ElementsAre("b", "c", "d"));
    // A key that was pushed out counts as not granted, so its cause could be paid again. The limit
    // must therefore exceed the number of causes that can still come back.
    EXPECT_FALSE(GrantRecord::WasGranted({CHESTS, "a"}));
    GrantRecord::Forget({CHESTS, "c"});
    EXPECT_FALSE(GrantRecord::WasGranted({CHESTS, "c"}));
    EXPECT_TRUE(GrantRecord::WasGranted({CHESTS, "d"}));

    // an unreadable list counts as empty; the next record keeps its text aside and starts a new list
    SaveManager::SetString(CHESTS.saveKey, "{not a list");
    EXPECT_FALSE(GrantRecord::WasGranted({CHESTS, "d"}));
    EXPECT_TRUE(GrantRecord::TryRecord({CHESTS, "e"}));
    EXPECT_TRUE(GrantRecord::WasGranted({CHESTS, "e"}));
    // The unreadable text moves to the save key with "Unreadable" added, so the new list does not
    // destroy it.
    EXPECT_EQ(SaveManager::GetString("grantedTestChestsUnreadable"), "{not a list");
}

TEST(BaseRewardViewTest, EqualRewardDrawsOnce) {
    struct CountingView final : BaseRewardView {
        int draws = 0;
        void UpdateView() override { ++draws; }
    };
    // There is no fixture here, so the test resets the application itself, before and after.
    Engine::Application::ResetForTests();
    auto* view = Engine::SceneObject::Create("View")->AddComponent<CountingView>();
    view->SetReward(Reward("COIN", 5));
    // Written differently but equal in value, so the view must not draw again.
    view->SetReward(Reward("COIN", "", 5));
    EXPECT_EQ(view->draws, 1);
    view->SetReward(Reward("COIN", 6));
    EXPECT_EQ(view->draws, 2);
    Engine::Application::ResetForTests();
}
