// Damages a real save folder in the ways a crash, a full disk, a bad sector or a curious player would,
// and checks what the next load gives: always the newest file that still verifies, never a failure
// out of Load, and a log line for every file it skipped.
#include "SaveTestSupport.h"
#include "engine/core/Exceptions.h"
#include "framework/saves/AtomicFileWriter.h"
#include "framework/saves/BackupManager.h"
#include "framework/saves/BackupedJsonSaveSystem.h"
#include "framework/saves/JsonSaveTools.h"
#include "framework/saves/SaveSettings.h"

#include <gmock/gmock.h>

#include <map>

using namespace Quorvanel::Common;
using SaveTests::SaveFolderTest;
namespace fs = std::filesystem;

namespace {

// One more than the five files of the ring, so the last save has wrapped around and replaced step
// 1 in file 0.
constexpr int kLastStep = 6;

// Gives each test a folder with five valid files and a known step in each. A test damages some of
// them, loads through a new store, and reads off the step which file was used.
class SaveFaultInjectionTest : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        // Must come before the first save: the salt goes into every file's hash, and a file hashed
        // with another salt would not verify later.
        JsonSaveTools::SetSalt(SaveSettings::DEFAULT_SAVE_HASH_SALT);
        BackupedJsonSaveSystem store;
        store.Load();
        // Steps 1 to 6 over a fresh ring: file 0 holds step 6 (newest), files 4..1 steps 5..2.
        for (int step = 1; step <= kLastStep; ++step) {
            store.SetInt("step", step);
            store.SetString("name", "player " + std::to_string(step));
            store.SetFloat("volume", 0.25F * static_cast<float>(step));
            store.SetBool("muted", step % 2 == 0);
            store.Save();
        }
        // Setting up may log too; the tests count only the lines caused by their own damage.
        ClearLines();
    }

    // Relies on the ring being listed newest first. The list is read again on each call, so a test
    // that saves in between must keep the path it started with.
    static fs::path Newest() { return BackupManager::ListRing(Template()).front().path; }
    static std::vector<fs::path> NewestFirst() {
        std::vector<fs::path> paths;
        for (const auto& file : BackupManager::ListRing(Template())) {
            paths.push_back(file.path);
        }
        return paths;
    }
    static std::string Template() { return BackupManager::GetDefaultPathTemplate<SaveData>(); }

    // Loads as the game does at start-up; Load must not throw whatever the folder holds.
    static BackupedJsonSaveSystem Loaded() {
        BackupedJsonSaveSystem store;
        EXPECT_NO_THROW(store.Load());
        return store;
    }
    // Reads the folder anew on each call. -1 is no saved step, so it means that no file could be
    // used.
    static int LoadedStep() { return Loaded().GetInt("step", -1); }

    std::map<fs::path, std::string> Snapshot() const {
        std::map<fs::path, std::string> files;
        for (const auto& entry : fs::directory_iterator(RingFolder())) {
            // A folder gets a marker instead of its contents, since it cannot be read as a file.
            files[entry.path()] = entry.is_directory() ? "<folder>" : ReadFile(entry.path());
        }
        return files;
    }
};

} // namespace

TEST_F(SaveFaultInjectionTest, NewestFileCutAtAnyOffsetFallsBackOneSave) {
    const fs::path newest = Newest();
    const std::string original = ReadFile(newest);
    // Runs from the empty file up to one byte short of the whole; the full length is left out
    // because that file is valid.
    for (std::size_t length = 0; length < original.size(); ++length) {
        // Each cut starts from the original text, so the damage does not add up.
        Overwrite(newest, original.substr(0, length));
        // Without this the count below would include the lines of the earlier lengths.
        ClearLines();
        ASSERT_EQ(LoadedStep(), kLastStep - 1) << "cut at " << length;
        ASSERT_EQ(CountLines(Engine::LogLevel::Exception, newest.filename().string()), 1)
            << "cut at " << length;
    }
}

TEST_F(SaveFaultInjectionTest, FlippedBytesNeverGiveAlteredData) {
    const fs::path newest = Newest();
    const std::string original = ReadFile(newest);
    const auto intact = Loaded().Dump();
    for (std::size_t at = 0; at < original.size(); ++at) {
        // One bit each: 0x01 turns the digit 6 into 7, 0x20 turns p into P, and 0x80 takes an
        // ASCII byte out of ASCII. The first two can leave well-formed JSON that only the hash can
        // tell from the original.
        for (const unsigned char mask : {0x01, 0x20, 0x80}) {
            std::string damaged = original;
            damaged[at] = static_cast<char>(static_cast<unsigned char>(damaged[at]) ^ mask);
            Overwrite(newest, damaged);
            const auto store = Loaded();
            const int step = store.GetInt("step", -1);
            // Either the flip left a file that still says exactly the same, or it was skipped.
            ASSERT_TRUE(step == kLastStep - 1 ||
                        (step == kLastStep && store.GetString("name", "") == "player 6"))
                << "byte " << at << " mask " << int(mask);
        }
    }
    // With the original bytes back the file must load in full again, so the skipping has left
    // nothing behind that spoils it.
    Overwrite(newest, original);
    EXPECT_EQ(Loaded().Dump().size(), intact.size());
}

TEST_F(SaveFaultInjectionTest, HandEditWithAStaleHashIsSkipped) {
    // The new name is as long as the old one and the JSON stays well formed, so only the hash
    // gives the edit away.
    Edit(Newest(), [](std::string& text) { text.replace(text.find("player 6"), 8, "player 9"); });
    EXPECT_EQ(Loaded().GetString("name", ""), "player 5");
    EXPECT_EQ(CountLines(Engine::LogLevel::Exception, "HackException"), 1);
}

TEST_F(SaveFaultInjectionTest, DeletedFilesLeaveTheOthersInUse) {
    auto files = NewestFirst();
    fs::remove(files[0]);
    EXPECT_EQ(LoadedStep(), kLastStep - 1);
    fs::remove(files[1]);
    fs::remove(files[2]);
    // Three of the files are gone, so the newest one left holds step 6 - 3 = 3.
    EXPECT_EQ(LoadedStep(), kLastStep - 3);
    EXPECT_EQ(NewestFirst().size(), 2U); // no file is re-created while some remain
    fs::remove(files[3]);
    fs::remove(files[4]);
    // This load finds nothing to read and is also the one that creates the five files counted
    // below.
    EXPECT_EQ(LoadedStep(), -1);
    EXPECT_EQ(NewestFirst().size(), 5U); // an empty folder gets a fresh ring
}

TEST_F(SaveFaultInjectionTest, FileOfAnotherVersionIsSkippedEvenWithAValidHash) {
    SaveData newer = JsonSaveTools::Load<SaveData>(Newest().string(), true, false);
    newer.SetFileSaveVersion(1);
    // The version is part of the hashed text, so the hash is made again after changing it. With
    // the old hash the file would be skipped for the wrong reason.
    newer.SetHashOfContents(JsonSaveTools::GetHash(newer));
    Overwrite(Newest(), newer.ToJson());
    // Reading the file directly works, which shows that it is the store that turns the version
    // down, with a warning and no exception.
    EXPECT_NO_THROW(JsonSaveTools::Load<SaveData>(Newest().string(), true, false));
    EXPECT_EQ(LoadedStep(), kLastStep - 1);
    EXPECT_EQ(CountLines(Engine::LogLevel::Warning, "version 1"), 1);
    EXPECT_EQ(CountLines(Engine::LogLevel::Exception), 0);
}

TEST_F(SaveFaultInjectionTest, TemporaryFileOfAnInterruptedSaveIsIgnoredAndReplaced) {
    const fs::path oldest = NewestFirst().back();
    // The next save goes to the oldest file, so this is the temporary path it will need.
    const fs::path temporary = AtomicFileWriter::TemporaryPathOf(oldest);
    // The unnamed stream is closed at the end of the statement, so the half record is on disk
    // before the load.
    std::ofstream(temporary) << R"({"h":"","v":0,"s":[{"k":"na)";
    EXPECT_EQ(LoadedStep(), kLastStep);
    auto store = Loaded();
    store.SetInt("step", 7);
    store.Save();
    EXPECT_EQ(LoadedStep(), 7);
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(NewestFirst().size(), 5U);
    // The save took over the oldest file, which thereby became the newest; the ring did not grow.
    EXPECT_EQ(NewestFirst().front(), oldest);
}

TEST_F(SaveFaultInjectionTest, FailedWriteLeavesEveryFileAsItWas) {
    auto store = Loaded();
    // Taken before the obstacle is put in place, so it shows the five files alone.
    const auto before = Snapshot();
    // A folder where the temporary file must go makes the write fail the way a full disk would.
    fs::create_directory(AtomicFileWriter::TemporaryPathOf(NewestFirst().back()));
    store.SetInt("step", 7);
    EXPECT_THROW(store.Save(), Engine::IOException);
    auto after = Snapshot();
    // The blocking folder is the one permitted difference, so it is removed before comparing.
    after.erase(AtomicFileWriter::TemporaryPathOf(NewestFirst().back()));
    EXPECT_EQ(after, before);
    EXPECT_EQ(LoadedStep(), kLastStep);
}

TEST_F(SaveFaultInjectionTest, UnusableFolderStartsEmptyAndSavesFailLoudly) {
    fs::remove_all(RingFolder());
    // A plain file now has the ring folder's name, so the store can neither list files there nor
    // write any.
    std::ofstream(RingFolder()) << "not a folder";
    auto store = Loaded();
    EXPECT_TRUE(store.Dump().empty());
    EXPECT_EQ(CountLines(Engine::LogLevel::Exception), 1);
    store.SetInt("step", 1);
    EXPECT_ANY_THROW(store.Save());
    // A failing save must not clear the obstacle by replacing the player's file.
    EXPECT_EQ(ReadFile(RingFolder()), "not a folder");
}

TEST_F(SaveFaultInjectionTest, AllFiveUnusableAreKeptAsideAndANewRingOverwritesNoneOfThem) {
    // The paths are taken before any damage, because the ring made later is listed in its own
    // order.
    const auto files = NewestFirst();
    // Five kinds of damage, one per file: empty, cut in half, edited under an old hash, not JSON
    // at all, and a valid record of another version.
    Overwrite(files[0], "");
    Edit(files[1], [](std::string& text) { text.resize(text.size() / 2); });
    Edit(files[2], [](std::string& text) { text.replace(text.find("player"), 6, "PLAYER"); });
    // Split so that the E is not read as a further hex digit of \x7f.
    Overwrite(files[3],
              "\x7f"
              "ELF garbage");
    SaveData newer = JsonSaveTools::Load<SaveData>(files[4].string(), true, false);
    newer.SetFileSaveVersion(1);
    newer.SetHashOfContents(JsonSaveTools::GetHash(newer));
    Overwrite(files[4], newer.ToJson());
    const auto before = Snapshot();

    auto store = Loaded();
    EXPECT_TRUE(store.Dump().empty());
    // The four broken files are logged as exceptions and the one of another version as a warning;
    // all five are then kept aside.
    EXPECT_EQ(CountLines(Engine::LogLevel::Exception, "Skipped save file"), 4);
    EXPECT_EQ(CountLines(Engine::LogLevel::Warning, "Skipped save file"), 1);
    EXPECT_EQ(CountLines(Engine::LogLevel::Warning, "is kept as"), 5);

    // Five saves of a new player: a whole new ring, and every old file still as it was.
    for (int step = 1; step <= 5; ++step) {
        // Writes 41 to 45. Five saves are enough to reach every file of the ring, so an old file
        // left under its own name would be overwritten here.
        store.SetInt("step", 40 + step);
        store.Save();
    }
    for (const auto& file : files) {
        EXPECT_EQ(ReadFile(file.string() + ".damaged"), before.at(file)) << file;
    }
    EXPECT_EQ(NewestFirst().size(), 5u);
    EXPECT_EQ(LoadedStep(), 45);
}

TEST_F(SaveFaultInjectionTest, HugeDamagedStringIsQuotedOnlyInShort) {
    // The text breaks off inside a string of a million bytes, which the error message would
    // otherwise repeat in full.
    Overwrite(Newest(), R"({"h":"","v":0,"s":[{"k":"name","v":")" + std::string(1'000'000, 'a'));
    EXPECT_EQ(LoadedStep(), kLastStep - 1);
    ASSERT_EQ(CountLines(Engine::LogLevel::Exception), 1);
    // A run of 600 must not appear in the log, while the note about the remaining bytes must.
    EXPECT_EQ(CountLines(Engine::LogLevel::Exception, std::string(600, 'a')), 0);
    EXPECT_EQ(CountLines(Engine::LogLevel::Exception, "more bytes)"), 1);
}

TEST_F(SaveFaultInjectionTest, FolderWhereASaveFileShouldBeIsLoggedAndPassedOver) {
    // The name has the form of a ring file, but 7 is outside the numbers 0 to 4 in use; the load
    // still notices it and goes on to the newest real file.
    fs::create_directory(RingFolder() / "SaveData_7.json");
    EXPECT_EQ(LoadedStep(), kLastStep);
    EXPECT_EQ(CountLines(Engine::LogLevel::Warning, "SaveData_7.json\": it is not a file"), 1);
}

TEST_F(SaveFaultInjectionTest, UnknownMemberNestedTooDeepMakesTheFileBeSkipped) {
    Edit(Newest(), [](std::string& text) {
        // Goes in right after the opening brace. The brackets are balanced and the member is
        // unknown, so the text is valid JSON; 100 levels against a limit of 64 is what gets the
        // file skipped.
        text.insert(1, "\"x\":" + std::string(100, '[') + std::string(100, ']') + ",");
    });
    EXPECT_EQ(LoadedStep(), kLastStep - 1);
    EXPECT_EQ(CountLines(Engine::LogLevel::Exception, "nested deeper than 64 levels"), 1);
}
