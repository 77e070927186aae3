/*
 * Drives the process-wide save manager through changing, saving, restoring, deleting and reloading
 * values. A change marks the store dirty; saving a dirty store runs the before handlers, then the
 * back end's write, then the after handlers, and the mark goes away only if the write succeeds.
 * Each test has its own data folder, chosen through an environment variable. To prove that
 * something reached the disk, a test drops the manager's state and reads the values again.
 */
#include "framework/saves/SaveManager.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/JsonSaveTools.h"
#include "framework/saves/ResetSaveButton.h"
#include "framework/saves/SaveSettings.h"
#include "framework/serialization/EngineSerializationContractResolver.h"
#include "platform/Preferences.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/UITestDriver.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Quorvanel::Common;
namespace fs = std::filesystem;

namespace {

// The member defaults matter: a record that cannot be read comes back as an empty name and level
// 0.
struct Profile {
    std::string name;
    int level = 0;
    // The order of the fields here is their order in the stored text, name before level.
    QUORVANEL_SERIALIZE_FIELDS(Profile, name, level)
    bool operator==(const Profile&) const = default;
};

// A record that throws whenever it is turned into JSON, for the path where storing an object
// fails.
struct Unwritable {};
template <class Json>
void to_json(Json&, const Unwritable&) {
    throw std::runtime_error("cannot write this record");
}
template <class Json>
void from_json(const Json&, Unwritable&) {}

// A back end whose writes fail, as a full disk would make them.
class FailingSaveSystem : public InMemorySaveSystem {
public:
    // Counts attempts, including those that fail.
    int saves = 0;
    // Starts out failing; a test that wants a later save to succeed has to clear it.
    bool fail = true;
    void Save() override {
        ++saves;
        if (fail) {
            throw Engine::IOException("disk full");
        }
    }
};

class SaveManagerTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "zolto-store-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // folder's real name is known only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        ::setenv("ZOLTO_DATA_DIR", root_.c_str(), 1);
        JsonSaveTools::SetSalt(SaveSettings::DEFAULT_SAVE_HASH_SALT);
    }

    void TearDown() override {
        // The base class closes down while the folder and the variable still exist, so anything
        // written at that point stays inside the test folder.
        EngineTest::TearDown();
        ::unsetenv("ZOLTO_DATA_DIR");
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        fs::remove_all(root_, ignored);
    }

    // What the next run of the program reads from the disk.
    static void Restart() { SaveManager::ResetForTests(); }

    // The manager takes ownership, so the reference may be used only while this back end stays
    // installed.
    FailingSaveSystem& InstallFailingBackEnd() {
        auto backEnd = std::make_unique<FailingSaveSystem>();
        auto& reference = *backEnd;
        SaveManager::SetSaveSystem(std::move(backEnd));
        return reference;
    }

    fs::path root_;
};

} // namespace

TEST_F(SaveManagerTest, SaveWritesOnlyWhenSomethingChanged) {
    int before = 0, after = 0;
    const auto saveManagerBeforeSave = SaveManager::OnBeforeSave().Subscribe([&] { ++before; });
    const auto saveManagerAfterSave = SaveManager::OnAfterSave().Subscribe([&] { ++after; });
    // Reading a missing value must not mark the store dirty, so the save that follows runs neither
    // handler.
    SaveManager::GetInt("coins");
    SaveManager::Save();
    EXPECT_EQ(before + after, 0);
    SaveManager::SetInt("coins", 10);
    EXPECT_TRUE(SaveManager::IsDirty());
    SaveManager::Save();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(SaveManager::IsDirty());
    Restart();
    EXPECT_EQ(SaveManager::GetInt("coins"), 10);
}

TEST_F(SaveManagerTest, FailingHandlerStopsNeitherTheOthersNorTheWrite) {
    std::vector<std::string> calls;
    const auto saveManagerBeforeSave2 = SaveManager::OnBeforeSave().Subscribe([&] {
        calls.push_back("first");
        // The exception is held back: the second handler, the write and the after handler still
        // run before the caller gets it.
        throw std::runtime_error("handler broke");
    });
    const auto saveManagerBeforeSave3 = SaveManager::OnBeforeSave().Subscribe([&] {
        calls.push_back("second");
        // A value set by a before handler goes into the write that follows, as the check after the
        // restart shows.
        SaveManager::SetInt("written", 1);
    });
    const auto saveManagerAfterSave2 =
        SaveManager::OnAfterSave().Subscribe([&] { calls.push_back("after"); });
    SaveManager::SetInt("coins", 3);
    try {
        SaveManager::Save();
        FAIL() << "the handler's failure must reach the caller";
    } catch (const Engine::AggregateException& failure) {
        // Handler failures arrive wrapped in an aggregate, one inner exception for each handler
        // that threw; here that is one.
        ASSERT_EQ(failure.InnerExceptions().size(), 1U);
        EXPECT_EQ(Engine::DescribeException(failure.InnerExceptions()[0]), "handler broke");
    }
    EXPECT_THAT(calls, ::testing::ElementsAre("first", "second", "after"));
    // The write itself succeeded, so the store is no longer dirty although the save threw.
    EXPECT_FALSE(SaveManager::IsDirty());
    Restart();
    EXPECT_EQ(SaveManager::GetInt("coins"), 3);
    EXPECT_EQ(SaveManager::GetInt("written"), 1);
}

TEST_F(SaveManagerTest, FailedWriteKeepsTheStoreDirtyForTheNextSave) {
    auto& backEnd = InstallFailingBackEnd();
    int after = 0;
    const auto saveManagerAfterSave3 = SaveManager::OnAfterSave().Subscribe([&] { ++after; });
    SaveManager::SetInt("coins", 3);
    // A failure of the write, unlike that of a handler, reaches the caller as the exception it
    // was.
    EXPECT_THROW(SaveManager::Save(), Engine::IOException);
    EXPECT_TRUE(SaveManager::IsDirty());
    // The after handlers stand for a finished write, so they are not run.
    EXPECT_EQ(after, 0);
    backEnd.fail = false;
    SaveManager::Save();
    // One failed attempt and one good one; no new change was needed in between, because the store
    // was still dirty.
    EXPECT_EQ(backEnd.saves, 2);
    EXPECT_EQ(after, 1);
}

TEST_F(SaveManagerTest, RecordsAndListsAreStoredAsJsonText) {
    SaveManager::SetObject("profile", Profile{"Ann", 4});
    // An object is stored as text under its key and can be read back as a string.
    EXPECT_EQ(SaveManager::GetString("profile"), R"({"name":"Ann","level":4})");
    SaveManager::SetArray<int>("scores", {3, 1, 2});
    SaveManager::Save();
    Restart();
    Profile profile;
    EXPECT_TRUE(SaveManager::TryGetObject("profile", profile));
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(profile, (Profile{"Ann", 4}));
    std::vector<int> scores;
    EXPECT_TRUE(SaveManager::TryGetArray("scores", scores));
    EXPECT_THAT(scores, ::testing::ElementsAre(3, 1, 2));
}

TEST_F(SaveManagerTest, UnreadableRecordTextGivesTheDefaultAndOneLogLine) {
    Profile profile{"kept", 1};
    // Empty text and a missing key both count as no record: the result is false and nothing is
    // logged. Only text that fails to parse is worth a log line.
    SaveManager::SetString("empty", "");
    EXPECT_FALSE(SaveManager::TryGetObject("empty", profile));
    EXPECT_FALSE(SaveManager::TryGetObject("missing", profile));
    EXPECT_EQ(CountLogged(Engine::LogLevel::Exception), 0U);

    SaveManager::SetString("broken", "[1,");
    // Filled again because the calls above may have reset it; otherwise the comparison with a
    // default profile could pass without this call doing anything.
    profile = {"kept", 1};
    EXPECT_FALSE(SaveManager::TryGetObject("broken", profile));
    EXPECT_EQ(profile, Profile{});
    EXPECT_EQ(CountLogged(Engine::LogLevel::Exception), 1U);
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Exception, "Fail to deserialize json \"[1,\" to an instance of Profile"));
}

TEST_F(SaveManagerTest, AHugeUnreadableValueIsLoggedAsAnExcerpt) {
    // A damaged value of megabytes must not become a log line of megabytes.
    const std::string damaged = "{\"name\":\"" + std::string(200000, 'x');
    SaveManager::SetString("broken", damaged);
    Profile profile;
    EXPECT_FALSE(SaveManager::TryGetObject("broken", profile));
    const auto lines = LoggedLines();
    ASSERT_EQ(lines.size(), 1U);
    // More than 200000 bytes go in and the line stays below 4096, yet it still tells that text was
    // cut and which type was wanted.
    EXPECT_LT(lines[0].text.size(), 4096U);
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "more bytes"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "to an instance of Profile"));
}

TEST_F(SaveManagerTest, RecordThatCannotBeWrittenKeepsTheOldText) {
    SaveManager::SetString("record", "old");
    // Clears the dirty mark, so the one seen below comes from the failed attempt.
    SaveManager::Save();
    // Does not throw: the failure goes to the log and the text stored before remains.
    SaveManager::SetObject("record", Unwritable{});
    EXPECT_EQ(SaveManager::GetString("record"), "old");
    EXPECT_TRUE(SaveManager::IsDirty());
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "cannot write this record"));
}

TEST_F(SaveManagerTest, IntAndTextLiveSideBySideUnderOneKey) {
    // Integers and texts have separate lists in the record, so the second set does not replace the
    // first, as it would in the plain in-memory store.
    SaveManager::SetInt("x", 7);
    SaveManager::SetString("x", "seven");
    SaveManager::Save();
    Restart();
    EXPECT_EQ(SaveManager::GetInt("x"), 7);
    EXPECT_EQ(SaveManager::GetString("x"), "seven");
}

TEST_F(SaveManagerTest, RestoreReplacesEverythingRaisesResetOnceAndIsOnDisk) {
    SaveManager::SetInt("old", 1);
    int resets = 0;
    const auto saveManagerReset = SaveManager::OnReset().Subscribe([&] { ++resets; });
    // The 64-bit value has no list in the record and is dropped without failing the rest, so three
    // entries go in and two come back.
    SaveManager::Restore(
        {{"coins", std::int32_t{50}}, {"name", std::string("Bo")}, {"big", std::int64_t{1} << 40}});
    EXPECT_EQ(resets, 1);
    // Restoring writes by itself; no save is called before the restart.
    EXPECT_FALSE(SaveManager::IsDirty());
    Restart();
    const auto dump = SaveManager::Dump();
    EXPECT_EQ(dump.size(), 2U);
    EXPECT_EQ(SaveManager::GetInt("coins"), 50);
    EXPECT_EQ(SaveManager::GetString("name"), "Bo");
    // The default of -1 tells a removed value from a stored 0.
    EXPECT_EQ(SaveManager::GetInt("old", -1), -1);
}

TEST_F(SaveManagerTest, DeleteAllWritesTheEmptyStoreAtOnce) {
    SaveManager::SetBool("cheatIsActive", true);
    SaveManager::Save();
    // Preferences are kept apart from the save files, but deleting everything must clear them as
    // well.
    Platform::Preferences::Shared().SetInt("pref", 1);
    int resets = 0;
    const auto saveManagerReset2 = SaveManager::OnReset().Subscribe([&] { ++resets; });
    SaveManager::DeleteAll();
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(Platform::Preferences::Shared().HasKey("pref"));
    Restart();
    EXPECT_TRUE(SaveManager::Dump().empty());
}

TEST_F(SaveManagerTest, ResetIsRaisedEvenWhenTheSaveAfterADeleteFails) {
    // Set directly on the back end, past the manager, so the manager is not dirty yet and the mark
    // checked at the end comes from the failed delete.
    InstallFailingBackEnd().SetInt("coins", 1);
    int resets = 0;
    const auto saveManagerReset3 = SaveManager::OnReset().Subscribe([&] { ++resets; });
    EXPECT_THROW(SaveManager::DeleteAll(), Engine::IOException);
    // The values are gone from memory even though the write failed, so listeners still have to
    // hear of it.
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(SaveManager::IsDirty());
}

TEST_F(SaveManagerTest, PauseAndQuitSaveTheStore) {
    SaveManager::SetInt("coins", 1);
    // False means the game resumes, which is no occasion to save.
    App().NotifyPause(false);
    EXPECT_TRUE(SaveManager::IsDirty());
    App().NotifyPause(true);
    EXPECT_FALSE(SaveManager::IsDirty());

    SaveManager::SetInt("coins", 2);
    // With the switch off a pause leaves the change unsaved; it is turned on again so that
    // quitting can write the 2.
    SaveManager::SetSaveOnApplicationPauseOrQuit(false);
    App().NotifyPause(true);
    EXPECT_TRUE(SaveManager::IsDirty());
    SaveManager::SetSaveOnApplicationPauseOrQuit(true);
    App().Quit();
    EXPECT_FALSE(SaveManager::IsDirty());
    Restart();
    EXPECT_EQ(SaveManager::GetInt("coins"), 2);
}

TEST_F(SaveManagerTest, HiddenObjectIsMadeAgainWhenDestroyed) {
    // The first use of the manager creates the scene object looked up below.
    SaveManager::GetInt("coins");
    auto* object = Engine::Scene::Instance().Find("SaveManager");
    ASSERT_NE(object, nullptr);
    // It has to survive a change of scene, or pausing in a later scene would find nothing to
    // trigger the save.
    EXPECT_TRUE(object->IsKeptAcrossScenes());
    Engine::SceneObject::DestroyImmediate(object);
    // Any later use brings the object back, and the pause that follows must save as before.
    SaveManager::SetInt("coins", 5);
    App().NotifyPause(true);
    EXPECT_FALSE(SaveManager::IsDirty());
}

TEST_F(SaveManagerTest, AssignedBackEndIsLoadedAtOnceAndKept) {
    // Counts through a pointer because the manager owns the back end, while the counter belongs to
    // the test.
    class CountingSaveSystem : public InMemorySaveSystem {
    public:
        int* loads;
        explicit CountingSaveSystem(int* counter) : loads(counter) {}
        void Load() override { ++*loads; }
    };
    int loads = 0;
    SaveManager::SetSaveSystem(std::make_unique<CountingSaveSystem>(&loads));
    // The load happens on assignment and not on first use, and the set that follows must not load
    // again.
    EXPECT_EQ(loads, 1);
    SaveManager::SetInt("a", 1);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(SaveManager::State(), InitializationState::Initialized);
    EXPECT_NE(dynamic_cast<CountingSaveSystem*>(SaveManager::SaveSystem()), nullptr);
    // The default file store must not have touched the disk on the way to the assigned one.
    EXPECT_FALSE(fs::exists(root_ / "SaveData"));
}

TEST_F(SaveManagerTest, DeleteSaveFolderRemovesTheFilesButKeepsTheMemory) {
    SaveManager::SetInt("coins", 9);
    SaveManager::Save();
    int resets = 0;
    const auto saveManagerReset4 = SaveManager::OnReset().Subscribe([&] { ++resets; });
    SaveManager::DeleteSaveFolder();
    EXPECT_FALSE(fs::exists(root_ / "SaveData"));
    EXPECT_EQ(resets, 1);
    // Only the disk is cleared; the value in memory is still there, although the reset event was
    // raised.
    EXPECT_EQ(SaveManager::GetInt("coins"), 9);
}

TEST_F(SaveManagerTest, DeleteSaveFolderLeavesWhatTheGameDidNotWrite) {
    // As when the data folder was pointed at a folder of the player's own (--data-dir ~).
    std::ofstream(root_ / "notes.txt") << "mine";
    fs::create_directories(root_ / "Documents" / "letters");
    std::ofstream(root_ / "Documents" / "letters" / "a.txt") << "mine too";
    // Shares its beginning with the save folder's name, so deleting by prefix would wrongly take
    // it.
    std::ofstream(root_ / "SaveDataBackup.json") << "{}";
    // Built from the preferences file name plus a suffix, which is how a copy kept aside is
    // recognised as the game's own.
    const std::string damagedCopy = std::string(Platform::Preferences::FileName) + ".damaged.1";
    std::ofstream(root_ / damagedCopy) << "{";
    SaveManager::SetInt("coins", 9);
    SaveManager::Save();
    Platform::Preferences::Shared().SetInt("volume", 3);
    Platform::Preferences::Shared().Save();
    // Both must exist first, or finding them gone afterwards would prove nothing.
    ASSERT_TRUE(fs::exists(root_ / "SaveData"));
    ASSERT_TRUE(fs::exists(root_ / Platform::Preferences::FileName));

    SaveManager::DeleteSaveFolder();
    EXPECT_FALSE(fs::exists(root_ / "SaveData"));
    EXPECT_FALSE(fs::exists(root_ / Platform::Preferences::FileName));
    EXPECT_FALSE(fs::exists(root_ / damagedCopy)) << "a damaged copy the game kept aside is the game's";
    EXPECT_TRUE(fs::exists(root_ / "notes.txt"));
    EXPECT_TRUE(fs::exists(root_ / "Documents" / "letters" / "a.txt"));
    EXPECT_TRUE(fs::exists(root_ / "SaveDataBackup.json"));
}

TEST_F(SaveManagerTest, ResetSaveButtonDeletesEverythingAndQuits) {
    SaveManager::SetInt("coins", 9);
    SaveManager::Save();
    Engine::Screen::SetSize(540, 960);
    Engine::UIFactory::CreateEventSystem();
    // This name and the button's form the path Debug/ResetSave that the click below looks up.
    auto* root = Engine::UIFactory::CreateRootCanvas("Debug");
    Engine::UIFactory::CreateButton(root, "ResetSave", "Reset", Engine::Color::Red(), Engine::Color::White())
        ->Owner()
        .AddComponent<ResetSaveButton>();
    AdvanceFrames(1);
    ASSERT_TRUE(Engine::Testing::UITestDriver::Click("Debug/ResetSave"));
    EXPECT_TRUE(App().QuitRequested());
    Restart();
    // Read from the disk again, so the deletion was written and nothing on the way to quitting put
    // the coins back.
    EXPECT_TRUE(SaveManager::Dump().empty());
}
