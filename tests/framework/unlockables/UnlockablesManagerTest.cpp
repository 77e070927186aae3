/*
 * Checks how unlocked ids and played unlock animations are kept, saved and announced by a static
 * manager. The fixture puts in a save system that counts its saves and an analytics object that
 * records its calls, then initializes the manager and counts its Updated events. The order
 * matters, because Initialize reads the saved sets. Tests change ids through the manager and
 * compare the stored JSON, the counters and the log; some reset and initialize it again to see
 * what is read back.
 */
#include "framework/unlockables/UnlockablesManager.h"

#include "engine/core/Exceptions.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Slot.h"
#include "framework/unlockables/IUnlockablesAnalytics.h"
#include "tests/support/engine/EngineTest.h"

#include <gmock/gmock.h>

using namespace Quorvanel::Common;

namespace {

// Joins id and source into one string, such as \"a/level_up\", so that a test can compare a whole
// list of calls at once.
class RecordingAnalytics final : public IUnlockablesAnalytics {
public:
    std::vector<std::string> unlocks;
    void TrackUnlock(const std::string& id, const std::string& source) override {
        unlocks.push_back(id + "/" + source);
    }
};

// Values still go to the in-memory base class; only Save is replaced, so the number of explicit
// saves can be checked.
class CountingSaveSystem final : public InMemorySaveSystem {
public:
    int saves = 0;
    void Save() override { ++saves; }
};

class UnlockablesManagerTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto backEnd = std::make_unique<CountingSaveSystem>();
        // The raw pointer is taken before ownership moves to SaveManager. It is valid only while
        // SaveManager keeps this system.
        backEnd_ = backEnd.get();
        SaveManager::SetSaveSystem(std::move(backEnd));
        analytics_ = std::make_shared<RecordingAnalytics>();
        Quorvanel::Common::Slot<IUnlockablesAnalytics>::Fill(analytics_);
        UnlockablesManager::Initialize();
        // Subscribed after Initialize, so the counter holds only what the test itself causes.
        updatesSubscription_ = UnlockablesManager::Updated().Subscribe([this] { ++updates_; });
    }
    void TearDown() override {
        // The slot is static and outlives the fixture, so it is emptied here.
        Quorvanel::Common::Slot<IUnlockablesAnalytics>::Fill(nullptr);
        EngineTest::TearDown();
    }

    CountingSaveSystem* backEnd_ = nullptr;
    std::shared_ptr<RecordingAnalytics> analytics_;
    int updates_ = 0;
    // Declared last and therefore destroyed first, before the counter its callback changes.
    Engine::Subscription updatesSubscription_;
};

} // namespace

TEST_F(UnlockablesManagerTest, UnlockSavesAtOnceReportsAndRaisesOnce) {
    UnlockablesManager::Unlock("a", "level_up");
    // The repeated unlock must only log a warning: no second event, save or analytics call.
    UnlockablesManager::Unlock("a", "level_up");
    EXPECT_TRUE(UnlockablesManager::IsUnlocked("a"));
    // Ids are compared with case.
    EXPECT_FALSE(UnlockablesManager::IsUnlocked("A"));
    EXPECT_EQ(updates_, 1);
    EXPECT_EQ(backEnd_->saves, 1);
    EXPECT_THAT(analytics_->unlocks, ::testing::ElementsAre("a/level_up"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "\"a\" is already unlocked"));
    EXPECT_EQ(SaveManager::GetString("unlocked"), R"(["a"])");
}

TEST_F(UnlockablesManagerTest, UndoUnlockRaisesUpdatedWhenEitherSetChanged) {
    UnlockablesManager::Unlock("plain", "x");
    UnlockablesManager::Unlock("seen", "x");
    UnlockablesManager::MarkUnlockAnimationAsPlayed("seen");
    // The three calls above raise events of their own, so counting restarts here.
    updates_ = 0;
    UnlockablesManager::UndoUnlock("plain");
    EXPECT_EQ(updates_, 1);
    EXPECT_FALSE(UnlockablesManager::IsUnlocked("plain"));
    // This id is in both sets, yet removing it from both raises a single event.
    UnlockablesManager::UndoUnlock("seen");
    EXPECT_EQ(updates_, 2);
    EXPECT_FALSE(UnlockablesManager::UnlockAnimationHasBeenPlayed("seen"));
    // The id is now in neither set, so nothing changes: a warning and no event.
    UnlockablesManager::UndoUnlock("seen");
    EXPECT_EQ(updates_, 2);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "\"seen\" is not unlocked"));
}

TEST_F(UnlockablesManagerTest, AnimationMayBeMarkedForALockedId) {
    // Marking does not require the id to be unlocked. The two sets are stored under separate keys,
    // and marking raises Updated just as unlocking does.
    UnlockablesManager::MarkUnlockAnimationAsPlayed("b");
    EXPECT_TRUE(UnlockablesManager::UnlockAnimationHasBeenPlayed("b"));
    EXPECT_FALSE(UnlockablesManager::IsUnlocked("b"));
    EXPECT_EQ(updates_, 1);
    EXPECT_EQ(SaveManager::GetString("unlockedAnimations"), R"(["b"])");
}

TEST_F(UnlockablesManagerTest, CorruptSavedSetIsLoggedAndEmpty) {
    // Valid JSON, but an object where an array of ids is expected.
    SaveManager::SetString("unlocked", R"({"a":1})");
    // The fixture has already initialized the manager, so it is reset to make Initialize read the
    // stored value.
    UnlockablesManager::ResetForTests();
    UnlockablesManager::Initialize();
    // A set that cannot be read does not stop initialization; the manager logs it and goes on with
    // nothing unlocked.
    EXPECT_EQ(UnlockablesManager::State(), InitializationState::Initialized);
    EXPECT_FALSE(UnlockablesManager::IsUnlocked("a"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "Failed to deserialize json \"{\"a\":1}\" to HashSet"));
}

TEST_F(UnlockablesManagerTest, ClearEmptiesBothKeysAndResetNeedsANewInitialize) {
    UnlockablesManager::Unlock("a", "x");
    UnlockablesManager::Clear();
    // The fallback differs from the expected value, so a missing key would show: Clear keeps both
    // keys and stores emptied values.
    EXPECT_EQ(SaveManager::GetString("unlocked", "?"), "");
    EXPECT_EQ(SaveManager::GetString("unlockedAnimations", "?"), "");
    UnlockablesManager::Unlock("c", "x");
    // Deleting all saves also takes the manager back to its uninitialized state, so using it
    // before a new Initialize throws.
    SaveManager::DeleteAll();
    EXPECT_EQ(UnlockablesManager::State(), InitializationState::None);
    try {
        UnlockablesManager::IsUnlocked("c");
        FAIL();
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_STREQ(
            error.what(),
            "Cannot use IsUnlocked until UnlockablesManager initialization. Action: call Initialize first");
    }
    UnlockablesManager::Initialize();
    EXPECT_FALSE(UnlockablesManager::IsUnlocked("c"));
}

TEST_F(UnlockablesManagerTest, TheUnlockOrderIsSavedAndReadBack) {
    for (const char* id : {"zebra", "apple", "mango"})
        UnlockablesManager::Unlock(id, "x");
    // Undoing and unlocking again moves the id to the end; it does not get its old place back.
    UnlockablesManager::UndoUnlock("apple");
    UnlockablesManager::Unlock("apple", "x");
    EXPECT_EQ(SaveManager::GetString("unlocked"), R"(["zebra","mango","apple"])");

    // a list saved sorted by an older version, or with an id twice, reads in its order once each
    SaveManager::SetString("unlocked", R"(["b","c","a","c"])");
    UnlockablesManager::ResetForTests();
    UnlockablesManager::Initialize();
    // The first \"c\" keeps its place and the second is dropped.
    EXPECT_EQ(UnlockablesManager::UnlockedInOrder(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(UnlockablesManager::Unlocked().size(), 3u);
}
