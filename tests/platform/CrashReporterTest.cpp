/*
 * Covers the reporter that appends JSON lines to a file and the switch that chooses the current
 * reporter. The file tests write through a live reporter and read the file back, so each record
 * has to reach the disk without the reporter being closed.
 */
#include "platform/CrashReporter.h"

#include "platform/FileCrashReporter.h"
#include "platform/RecordingCrashReporter.h"
#include "tests/support/TemporaryDataFolder.h"

using ZoltoTest::ScopedEnv;
using ZoltoTest::TemporaryDataFolder;

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace Platform;

namespace {

// A line that is not complete JSON makes parse throw and so fails the test; a file that cannot be
// opened gives no records.
std::vector<nlohmann::json> ReadRecords(const std::filesystem::path& file) {
    std::ifstream input(file);
    std::vector<nlohmann::json> records;
    for (std::string line; std::getline(input, line);) {
        records.push_back(nlohmann::json::parse(line));
    }
    return records;
}

} // namespace

TEST(CrashReporterTest, FileReporterAppendsOneJsonRecordPerLineInTheDataFolder) {
    TemporaryDataFolder folder;
    FileCrashReporter reporter;
    reporter.Log("[RateUs] Shown");
    reporter.SetCustomKey("languageCode", "fr");
    // The break must be escaped inside the record, or it would split into two lines that do not
    // parse.
    reporter.Log("line with \"quotes\"\nand a break");

    const auto records = ReadRecords(folder.Path() / FileCrashReporter::FileName);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["kind"], "log");
    EXPECT_EQ(records[0]["message"], "[RateUs] Shown");
    EXPECT_EQ(records[1]["kind"], "key");
    EXPECT_EQ(records[1]["key"], "languageCode");
    EXPECT_EQ(records[1]["value"], "fr");
    EXPECT_EQ(records[2]["message"], "line with \"quotes\"\nand a break");
    EXPECT_TRUE(records[0]["time"].get<std::string>().ends_with("Z"));
}

TEST(CrashReporterTest, FileReporterFollowsTheDataFolderAndAppendsToExistingFiles) {
    TemporaryDataFolder first;
    FileCrashReporter reporter;
    reporter.Log("one");
    {
        // The second folder is the data folder only inside this block. The same reporter has to
        // look up its path for each write, so "two" lands here and "three" joins "one" in the
        // first.
        TemporaryDataFolder second;
        reporter.Log("two");
        EXPECT_EQ(ReadRecords(second.Path() / FileCrashReporter::FileName).size(), 1u);
    }
    reporter.Log("three");
    EXPECT_EQ(ReadRecords(first.Path() / FileCrashReporter::FileName).size(), 2u);
}

TEST(CrashReporterTest, UnwritableFileIsIgnored) {
    TemporaryDataFolder folder;
    FileCrashReporter reporter(folder.Path() / "missing-folder" / "sub" / "file.jsonl");
    EXPECT_NO_THROW(reporter.Log("lost"));
}

TEST(CrashReporterTest, CurrentIsTheInstalledReporterUntilReset) {
    auto recorder = std::make_shared<RecordingCrashReporter>();
    CrashReporter::SetCurrent(recorder);
    CrashReporter::Current().Log("a");
    CrashReporter::Current().SetCustomKey("Environment", "QA");
    // Setting a key again replaces its value, while log lines are kept apart from keys.
    CrashReporter::Current().SetCustomKey("Environment", "PROD");
    EXPECT_EQ(recorder->Lines(), std::vector<std::string>{"a"});
    EXPECT_EQ(recorder->Keys().at("Environment"), "PROD");

    // Null brings back the file reporter and keeps the recorder from reaching later tests.
    CrashReporter::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<FileCrashReporter*>(&CrashReporter::Current()), nullptr);
}

TEST(CrashReporterTest, KeepsOnlyTheRecentPastPastTheSizeLimit) {
    TemporaryDataFolder folder;
    const auto file = folder.Path() / "reporter.jsonl";
    auto previous = file;
    // += extends the name to "reporter.jsonl.1", where /= would name a file inside a folder.
    previous += ".1";
    FileCrashReporter reporter(file, 300);
    for (int line = 0; line < 20; ++line) {
        // The messages alone come to 930 characters, over three times the limit of 300 bytes, so
        // the file has to roll over more than once and drop old records.
        reporter.Log("line " + std::to_string(line) + std::string(40, '.'));
    }
    const auto current = ReadRecords(file);
    const auto older = ReadRecords(previous);
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_LE(std::filesystem::file_size(file), 300u);
    // rfind from position 0 is a test for the prefix: the newest record must be in the current
    // file.
    EXPECT_EQ(current.back()["message"].get<std::string>().rfind("line 19", 0), 0u);
    EXPECT_LT(older.size() + current.size(), 20u);
}
