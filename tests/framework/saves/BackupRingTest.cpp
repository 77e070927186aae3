/*
 * Checks a save store that rotates over a ring of JSON files, so that a damaged save costs one
 * step and not everything. Each Save overwrites the oldest file, and Load takes the newest file
 * that passes its checks. Age is judged by write time, so several tests set the times themselves
 * or damage a given file. Results are mostly read through a new store, which proves what is on the
 * disk. The later tests cover typed values, path templates, error messages and the sort order.
 */
#include "SaveTestSupport.h"
#include "engine/core/Exceptions.h"
#include "framework/saves/BackupManager.h"
#include "framework/saves/BackupedJsonSaveSystem.h"
#include "framework/saves/JsonSaveTools.h"
#include "framework/saves/SaveSettings.h"

#include <gmock/gmock.h>

using namespace Quorvanel::Common;
using SaveTests::SaveFolderTest;
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class BackupRingTest : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        // The salt is static state and goes into the hash check, so files must be written and read
        // with the same one.
        JsonSaveTools::SetSalt(SaveSettings::DEFAULT_SAVE_HASH_SALT);
    }

    // The file indices of the ring, newest first.
    std::vector<long long> RingOrder() const {
        std::vector<long long> order;
        // In a template, {0} is the place of the file index.
        for (const auto& file : BackupManager::ListRing((RingFolder() / "SaveData_{0}.json").string())) {
            order.push_back(file.index);
        }
        return order;
    }

    // Saves a store that holds only "step" = value.
    static void SaveStep(BackupedJsonSaveSystem& store, int value) {
        store.SetInt("step", value);
        store.Save();
    }

    // Reads with a new store, so the value comes from the files and not from the memory of the
    // store that saved it. -1 means that no step was found.
    static int LoadedStep() {
        BackupedJsonSaveSystem store;
        store.Load();
        return store.GetInt("step", -1);
    }
};

} // namespace

TEST_F(BackupRingTest, FirstLoadCreatesFiveValidEmptyFiles) {
    BackupedJsonSaveSystem store;
    store.Load();
    EXPECT_TRUE(store.Dump().empty());
    for (int i = 0; i < BackupManager::nBackup; ++i) {
        SaveData file = JsonSaveTools::Load<SaveData>(RingFile(i).string(), true, true);
        EXPECT_EQ(file.FileSaveVersion(), 0);
        EXPECT_TRUE(file.Strings().empty() && file.Ints().empty());
    }
    // The files are created in index order, which leaves file 0 as the oldest and so the first to
    // be overwritten.
    EXPECT_THAT(RingOrder(), ElementsAre(4, 3, 2, 1, 0));
    EXPECT_EQ(CountLines(Engine::LogLevel::Exception), 0);
}

TEST_F(BackupRingTest, EachSaveOverwritesTheOldestFileInTurn) {
    BackupedJsonSaveSystem store;
    store.Load();
    for (int step = 0; step < 7; ++step) {
        SaveStep(store, step);
        EXPECT_EQ(LoadedStep(), step);
    }
    // Seven saves over a fresh ring: files 0..4, then 0 and 1 again.
    EXPECT_THAT(RingOrder(), ElementsAre(1, 0, 4, 3, 2));
    // Step 4 went to file 4, and steps 5 and 6 went to files 0 and 1, so file 4 is still
    // untouched.
    EXPECT_EQ(JsonSaveTools::Load<SaveData>(RingFile(4).string(), true, true).Ints()[0].Value, 4);
}

TEST_F(BackupRingTest, OnlyTheMatchingFilesTakePartInTheRotation) {
    fs::create_directories(RingFolder());
    SaveData empty;
    // A ring that already has files is not filled up to five; these two are all it rotates over.
    JsonSaveTools::Save(empty, RingFile(7).string());
    JsonSaveTools::Save(empty, RingFile(2).string());
    const auto now = fs::file_time_type::clock::now();
    // File 7 is made the older one, against the order of the indices, to show that time decides.
    // Files written back to back could otherwise share a timestamp.
    fs::last_write_time(RingFile(7), now - std::chrono::seconds(2));
    fs::last_write_time(RingFile(2), now - std::chrono::seconds(1));
    BackupedJsonSaveSystem store;
    store.Load();
    for (int step = 0; step < 3; ++step) {
        SaveStep(store, step);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(RingFolder()), fs::directory_iterator()), 2);
    EXPECT_EQ(LoadedStep(), 2);
    EXPECT_THAT(RingOrder(), ElementsAre(7, 2)); // written 7, 2, 7
}

TEST_F(BackupRingTest, HandEditedNewestFileFallsBackToThePreviousSave) {
    BackupedJsonSaveSystem store;
    store.Load();
    SaveStep(store, 1);
    SaveStep(store, 2);
    // Step 1 is in file 0 and step 2 in file 1. The edited text is still valid JSON of the same
    // length, so only the hash can reveal the change, and loading goes back to file 0.
    Edit(RingFile(1), [](std::string& text) { text.replace(text.find("\"v\":2"), 5, "\"v\":9"); });
    EXPECT_EQ(LoadedStep(), 1);
    EXPECT_EQ(CountLines(Engine::LogLevel::Exception, "HackException"), 1);
}

TEST_F(BackupRingTest, LegacyObjectAndArrayEntriesBecomeTexts) {
    SaveData legacy;
    legacy.Strings().push_back({"shared", "from s"});
    legacy.Objects().push_back({"shared", "from o"});
    legacy.Objects().push_back({"object", "{\"a\":1}"});
    legacy.Arrays().push_back({"array", "[1,2]"});
    // The file is written without a store here, so the folder has to be made first.
    fs::create_directories(RingFolder());
    JsonSaveTools::Save(legacy, RingFile(0).string());

    BackupedJsonSaveSystem store;
    store.Load();
    EXPECT_EQ(store.GetString("object", ""), "{\"a\":1}");
    EXPECT_EQ(store.GetString("array", ""), "[1,2]");
    // When a key exists in several lists, the entry from the strings wins.
    EXPECT_EQ(store.GetString("shared", ""), "from s");
    // Both entries named "shared" are among the four: the one from the objects is added behind the
    // original, and a lookup finds the first.
    ASSERT_EQ(store.Data().Strings().size(), 4U);
    EXPECT_EQ(store.Data().Strings()[1].Key, "array"); // "a" is folded in before "o"
    store.Save();
    // File 0 is the only file in the ring, so the save overwrites it, now with the object and
    // array lists empty.
    const std::string written = ReadFile(RingFile(0));
    EXPECT_THAT(written, HasSubstr(R"("o":[],"a":[]})"));
}

TEST_F(BackupRingTest, DeleteAllEmptiesOnlyTheNewestFile) {
    BackupedJsonSaveSystem store;
    store.Load();
    SaveStep(store, 5);
    store.DeleteAll();
    // Step 5 is in file 0 and the emptied store goes to file 1, which is why loading finds no
    // step.
    store.Save();
    EXPECT_EQ(LoadedStep(), -1);
    // The previous data survives one file back and is used once the newer file fails.
    Overwrite(RingFile(1), "");
    EXPECT_EQ(LoadedStep(), 5);
}

TEST_F(BackupRingTest, KeySpacesAreSeparatePerType) {
    BackupedJsonSaveSystem store;
    store.SetInt("x", 3);
    store.SetString("x", "three");
    EXPECT_EQ(store.GetInt("x", 0), 3);
    EXPECT_EQ(store.GetString("x", ""), "three");
    std::string text = "unset";
    // A failed lookup also clears the output, so the caller's earlier text does not survive it.
    EXPECT_FALSE(store.TryGetString("missing", text));
    EXPECT_EQ(text, "");
    store.SetString("empty", "");
    // A stored empty text is a value of its own and does not give way to the default.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_TRUE(store.TryGetString("empty", text));
    // Dump has room for one value per key, so a key used by several types needs a fixed
    // precedence.
    store.SetBool("x", true);
    EXPECT_EQ(std::any_cast<bool>(store.Dump().at("x")), true); // bool over float over int over text
}

TEST_F(BackupRingTest, RestoreKeepsOnlyTheFourValueTypes) {
    BackupedJsonSaveSystem store;
    store.SetInt("old", 1);
    // Restore replaces the whole content, so "old" disappears. Of the eight entries five stay: a
    // string literal is taken as text, while the 64-bit integer, the double and the empty value
    // are dropped.
    store.Restore({{"text", std::string("t")},
                   {"literal", "c"},
                   {"int", std::int32_t{4}},
                   {"float", 1.5F},
                   {"bool", true},
                   {"long", std::int64_t{5}},
                   {"double", 2.5},
                   {"empty", std::any()}});
    const auto dump = store.Dump();
    EXPECT_EQ(dump.size(), 5U);
    EXPECT_FALSE(dump.contains("old"));
    EXPECT_FALSE(dump.contains("long"));
    EXPECT_FALSE(dump.contains("double"));
    EXPECT_EQ(store.GetString("literal", ""), "c");
    EXPECT_EQ(store.GetFloat("float", 0), 1.5F);
}

TEST_F(BackupRingTest, TemplatesAreCheckedAndResolved) {
    // Has the placeholder but not the .json ending; the next path has the ending but no
    // placeholder. Both are needed.
    EXPECT_THROW(BackupedJsonSaveSystem("Saves/file_{0}.txt"), Engine::ArgumentException);
    try {
        BackupedJsonSaveSystem("Saves/file.json");
        FAIL();
    } catch (const Engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Your path must be contains template : {0} to work");
    }
    try {
        JsonSaveTools::ThrowIfNotJsonPath("a.txt");
        FAIL();
    } catch (const Engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Your path must be complete (with .json at the end), given path : a.txt");
    }
    EXPECT_EQ(BackupManager::GetDefaultPathTemplate<SaveData>(),
              (RingFolder() / "SaveData_{0}.json").string());
    // A relative template is placed under the root, and an absolute one is used as it stands.
    EXPECT_EQ(BackupManager::GetDefaultOrFullPathTemplate<SaveData>("Other/o_{0}.json"),
              (Root() / "Other/o_{0}.json").string());
    EXPECT_EQ(BackupManager::GetDefaultOrFullPathTemplate<SaveData>("/abs/o_{0}.json"), "/abs/o_{0}.json");
    EXPECT_EQ(JsonSaveTools::GetDefaultOrFullPath<SaveData>(std::nullopt), Root() / "SaveData.json");

    BackupedJsonSaveSystem custom("Custom/slot_{0}.json");
    custom.SetInt("a", 1);
    // Saving without a Load first also works and starts at index 0. The default folder is not
    // created along the way.
    custom.Save();
    EXPECT_TRUE(fs::exists(Root() / "Custom" / "slot_0.json"));
    EXPECT_FALSE(fs::exists(RingFolder()));
}

TEST_F(BackupRingTest, SingleFileErrorsCarryTheirMessages) {
    const auto missing = Root() / "missing.json";
    try {
        JsonSaveTools::Load<SaveData>(missing.string(), true, false);
        FAIL();
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), "File does not exist at path \"" + missing.string() + "\"");
    }
    // Opening the stream is enough to create the empty file.
    std::ofstream(Root() / "empty.json").flush();
    try {
        JsonSaveTools::Load<SaveData>((Root() / "empty.json").string(), true, false);
        FAIL();
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()),
                  "File at path \"" + (Root() / "empty.json").string() + "\" is empty");
    }
    // The temporary stream is destroyed at the end of the statement, so the text is on the disk
    // before Load opens the file.
    std::ofstream(Root() / "null.json") << "null";
    try {
        JsonSaveTools::Load<SaveData>((Root() / "null.json").string(), true, false);
        FAIL();
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Fail to parse json null to SaveData");
    }
    // Trailing spaces are legal JSON, so this still parses to null. The error quotes the file's
    // text, which has to be cut or the message would be a million characters long.
    std::ofstream(Root() / "huge.json") << "null" << std::string(1'000'000, ' ');
    try {
        JsonSaveTools::Load<SaveData>((Root() / "huge.json").string(), true, false);
        FAIL();
    } catch (const std::exception& error) {
        const std::string message = error.what();
        EXPECT_LT(message.size(), 1024U);
        EXPECT_TRUE(message.ends_with("more bytes) to SaveData")) << message.substr(0, 1024);
    }
}

TEST_F(BackupRingTest, SortByWriteTimeIsAStrictOrder) {
    const auto now = fs::file_time_type::clock::now();
    const BackupManager::RingFile older{"a_0.json", now, 0};
    const BackupManager::RingFile newer{"a_1.json", now + std::chrono::seconds(1), 1};
    const BackupManager::RingFile tiedHigh{"a_3.json", now, 3};
    // A negative result puts the first argument in front, so the newest file comes first.
    EXPECT_EQ(BackupManager::SortByWriteTime(newer, older), -1);
    EXPECT_EQ(BackupManager::SortByWriteTime(older, newer), 1);
    // With equal times the higher index counts as newer, which keeps the order fixed when files
    // share a timestamp.
    EXPECT_EQ(BackupManager::SortByWriteTime(tiedHigh, older), -1);
    EXPECT_EQ(BackupManager::SortByWriteTime(older, tiedHigh), 1);
    // A file never sorts before itself, as a sort needs from its comparison.
    EXPECT_EQ(BackupManager::SortByWriteTime(older, older), 0);
}

TEST_F(BackupRingTest, SavesKeepTheirOrderWhenTheClockGoesBack) {
    BackupedJsonSaveSystem store;
    store.Load();
    SaveStep(store, 1);
    // A file stamped far in the future (the device clock was ahead) must not hide later saves.
    fs::last_write_time(RingFile(0), fs::file_time_type::clock::now() + std::chrono::hours(24 * 365));
    // By the clock alone, file 0 would stay newest for a year and loading would return step 1. A
    // save must therefore rank after the newest file already there, whatever the clock says.
    SaveStep(store, 2);
    SaveStep(store, 3);
    EXPECT_EQ(LoadedStep(), 3);
}
