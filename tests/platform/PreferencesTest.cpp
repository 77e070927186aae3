/*
 * Covers a typed key-value store kept as one JSON file. A change is visible in memory at once and
 * reaches the disk by one of three ways: the next run of the main thread queue, an explicit Save,
 * or the end of the store's life. The tests open a second store on the same path to see what was
 * really written, and also cover damaged files, failed saves and the shared store that goes with
 * the data folder.
 */
#include "platform/Preferences.h"

#include "tests/support/TemporaryDataFolder.h"

using ZoltoTest::ScopedEnv;
using ZoltoTest::TemporaryDataFolder;

#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using Platform::Preferences;

namespace {

// Gives an empty string when the file cannot be opened, so a missing file fails a comparison with
// expected text.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream input(file);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

} // namespace

class PreferencesTest : public ::testing::Test {
protected:
    TemporaryDataFolder folder;
    // Members are initialised in the order they are declared, so folder must stay above this one.
    std::filesystem::path file = folder.Path() / "prefs.json";
};

TEST_F(PreferencesTest, TypedValuesSurviveAReload) {
    {
        // The block ends the store's life with no Save and no queue run, so its end has to write
        // the values before they are reloaded.
        Preferences preferences(file);
        preferences.SetInt("count", -42);
        preferences.SetFloat("volume", 0.25f);
        preferences.SetString("name", "Zoé");
        preferences.SetBool("muted", true);
    }
    Preferences reloaded(file);
    EXPECT_EQ(reloaded.GetInt("count"), -42);
    EXPECT_FLOAT_EQ(reloaded.GetFloat("volume"), 0.25f);
    EXPECT_EQ(reloaded.GetString("name"), "Zoé");
    EXPECT_TRUE(reloaded.GetBool("muted"));
}

TEST_F(PreferencesTest, MissingKeysAndWrongTypesGiveTheFallback) {
    Preferences preferences(file);
    preferences.SetString("text", "7");
    preferences.SetFloat("ratio", 1.5f);
    EXPECT_EQ(preferences.GetInt("absent", 9), 9);
    // Values are not converted: the text "7" does not read as 7, nor the ratio 1.5 as 1.
    EXPECT_EQ(preferences.GetInt("text", 3), 3);
    EXPECT_EQ(preferences.GetInt("ratio", 4), 4);
    EXPECT_EQ(preferences.GetString("ratio", "fallback"), "fallback");
    EXPECT_FALSE(preferences.GetBool("text"));
    EXPECT_TRUE(preferences.HasKey("text"));
    EXPECT_FALSE(preferences.HasKey("absent"));
}

TEST_F(PreferencesTest, DeletionsAreKeptAcrossAReload) {
    {
        Preferences preferences(file);
        preferences.SetInt("a", 1);
        preferences.SetInt("b", 2);
        preferences.DeleteKey("a");
    }
    {
        Preferences reloaded(file);
        EXPECT_FALSE(reloaded.HasKey("a"));
        EXPECT_EQ(reloaded.GetInt("b"), 2);
        reloaded.DeleteAll();
    }
    EXPECT_FALSE(Preferences(file).HasKey("b"));
}

TEST_F(PreferencesTest, ChangesReachTheFileTogetherAtTheNextDrain) {
    Preferences preferences(file);
    preferences.SetInt("a", 1);
    preferences.SetInt("b", 2);
    preferences.DeleteKey("a");
    EXPECT_FALSE(std::filesystem::exists(file));
    // The three changes arrive as one final state: "a" was set and deleted before the write, so
    // only "b" is in the file.
    Engine::MainThreadQueue::RunAll();
    EXPECT_EQ(nlohmann::json::parse(ReadAll(file)), nlohmann::json({{"b", 2}}));
    preferences.SetInt("c", 3);
    // Save writes right away, without waiting for the queue to run.
    EXPECT_TRUE(preferences.Save());
    EXPECT_EQ(Preferences(file).GetInt("c"), 3);
}

TEST_F(PreferencesTest, AFlushArrivingAfterTheStoreIsGoneDoesNothing) {
    {
        Preferences preferences(file);
        preferences.SetInt("a", 1);
    }
    // The store wrote the file as it went away; removing it means that a late flush still in the
    // queue would betray itself by creating it again.
    std::filesystem::remove(file);
    Engine::MainThreadQueue::RunAll();
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(PreferencesTest, WritesLeaveNoTemporaryFilesAndReplaceTheWholeFile) {
    Preferences preferences(file);
    preferences.SetString("long", std::string(10000, 'x'));
    ASSERT_TRUE(preferences.Save());
    // The second value is far shorter, so writing over the old file without cutting it would leave
    // a tail that does not parse.
    preferences.SetString("long", "short");
    ASSERT_TRUE(preferences.Save());
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        (void)entry;
        ++entries;
    }
    // The one entry is prefs.json itself.
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(nlohmann::json::parse(ReadAll(file)), nlohmann::json({{"long", "short"}}));
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before the store opens it.
    std::ofstream(file) << "{\"count\": 3,";
    Preferences preferences(file);
    EXPECT_FALSE(preferences.HasKey("count"));
    auto aside = file;
    aside += ".damaged";
    EXPECT_EQ(ReadAll(aside), "{\"count\": 3,");
    preferences.SetInt("count", 4);
    ASSERT_TRUE(preferences.Save());
    EXPECT_EQ(Preferences(file).GetInt("count"), 4);
}

TEST_F(PreferencesTest, EveryDamagedFileIsKeptAsideUnderItsOwnNumber) {
    // Each pass damages the file afresh, and the store sets it aside under the first free name, so
    // earlier copies are not overwritten.
    for (const std::string damaged : {"{\"first\":", "{\"second\":", "[\"third\""}) {
        std::ofstream(file) << damaged;
        Preferences preferences(file);
        EXPECT_FALSE(preferences.HasKey("first"));
    }
    auto aside = [&](const std::string& suffix) {
        auto path = file;
        path += suffix;
        return ReadAll(path);
    };
    EXPECT_EQ(aside(".damaged"), "{\"first\":");
    EXPECT_EQ(aside(".damaged.1"), "{\"second\":");
    EXPECT_EQ(aside(".damaged.2"), "[\"third\"");
}

TEST_F(PreferencesTest, InvalidUtf8DoesNotBlockLaterSaves) {
    Preferences preferences(file);
    // These two bytes never occur in UTF-8, and the JSON library by default throws when asked to
    // write them. The test asks only that the save succeeds and the other key survives, not what
    // becomes of this value.
    preferences.SetString("bad", std::string("\xff\xfe", 2));
    preferences.SetInt("good", 1);
    EXPECT_TRUE(preferences.Save());
    EXPECT_EQ(Preferences(file).GetInt("good"), 1);
}

TEST_F(PreferencesTest, SharedStoreFollowsTheDataFolder) {
    auto& first = Preferences::Shared();
    EXPECT_EQ(first.File(), folder.Path() / Preferences::FileName);
    first.SetInt("k", 1);
    TemporaryDataFolder other;
    auto& second = Preferences::Shared();
    EXPECT_EQ(second.File(), other.Path() / Preferences::FileName);
    EXPECT_FALSE(second.HasKey("k"));
    // The earlier reference has to stay usable, with its values, after the shared store has moved
    // to another folder.
    EXPECT_EQ(first.GetInt("k"), 1);
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheChangesForTheNextOne) {
    // A plain file stands where the store needs a folder, so the first Save cannot create its
    // path.
    const auto blocker = folder.Path() / "blocker";
    std::ofstream(blocker) << "a file where the folder should be";
    Preferences preferences(blocker / "prefs.json");
    preferences.SetInt("kept", 5);
    EXPECT_FALSE(preferences.Save());
    EXPECT_EQ(preferences.GetInt("kept"), 5);
    std::filesystem::remove(blocker);
    // With the blocker gone, Save has to create the folder and write the 5 still held in memory,
    // though nothing was set again.
    EXPECT_TRUE(preferences.Save());
    EXPECT_EQ(Preferences(blocker / "prefs.json").GetInt("kept"), 5);
}
