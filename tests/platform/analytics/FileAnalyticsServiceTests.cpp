/*
 * Runs the file-backed analytics service against temporary data folders and reads back what it
 * wrote to Analytics/events.jsonl. The tests cover the form of each line, the warnings given when
 * the file can't be written, and the rotation that bounds its size. The data folder is put in
 * place before the service is constructed, so that its output lands there.
 */
#include "engine/core/Console.h"
#include "platform/analytics/AnalyticsService.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(FileAnalyticsServiceTest, WritesOneTypedJsonLinePerEventAndNothingWhileCollectionIsOff) {
    std::string pattern = (fs::temp_directory_path() / "zolto-analytics-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's writable buffer, and
    // pattern then holds the real folder name.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    ::setenv("ZOLTO_DATA_DIR", pattern.c_str(), 1);

    Platform::FileAnalyticsService service;
    service.LogEvent(
        "level_end",
        {{"level_name", std::string("normal")}, {"success", std::int64_t{1}}, {"play_time", 12.5}});
    service.SetAnalyticsCollectionEnabled(false);
    service.LogEvent("ignored", {});
    service.SetAnalyticsCollectionEnabled(true);
    service.SetUserProperty("avatar_id", "12");

    std::ifstream file(fs::path(pattern) / "Analytics" / "events.jsonl");
    std::string first, second, third;
    ASSERT_TRUE(std::getline(file, first));
    ASSERT_TRUE(std::getline(file, second));
    // Three calls came after the first event, yet only the user property added a line: the event
    // logged while collection was off left no trace, not even after collection was switched on
    // again.
    EXPECT_FALSE(std::getline(file, third));
    auto event = nlohmann::json::parse(first);
    EXPECT_EQ(event["event"], "level_end");
    // The integer must stay an integer in the JSON and not turn into 1.0 or a string.
    EXPECT_TRUE(event["parameters"]["success"].is_number_integer());
    EXPECT_DOUBLE_EQ(event["parameters"]["play_time"].get<double>(), 12.5);
    EXPECT_EQ(nlohmann::json::parse(second)["userProperty"], "avatar_id");

    ::unsetenv("ZOLTO_DATA_DIR");
    fs::remove_all(pattern);
}

TEST(FileAnalyticsServiceTest, EventsThatCannotBeWrittenAreReportedOncePerOutage) {
    std::string pattern = (fs::temp_directory_path() / "zolto-analytics-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    ::setenv("ZOLTO_DATA_DIR", pattern.c_str(), 1);
    std::vector<std::string> warnings;
    const auto listener = Engine::Console::AddListener([&](Engine::LogLevel level, const std::string& text) {
        if (level == Engine::LogLevel::Warning)
            warnings.push_back(text);
    });
    const auto file = fs::path(pattern) / "Analytics" / "events.jsonl";
    fs::create_directories(file); // a folder where the events file should be

    Platform::FileAnalyticsService service;
    service.LogEvent("first", {});
    service.LogEvent("second", {});
    // Both events failed, but they belong to one outage and share one warning.
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].find("Analytics events are dropped: " + file.string()), std::string::npos);

    // Removing the empty folder ends the outage; the next write creates a regular file and rearms
    // the warning.
    fs::remove(file);
    service.LogEvent("written", {});
    EXPECT_EQ(warnings.size(), 1U);
    fs::remove(file);
    fs::create_directories(file);
    // The path is a folder again, so this failure starts a second outage and brings the count to
    // 2.
    service.LogEvent("dropped again", {});
    EXPECT_EQ(warnings.size(), 2U);

    // The listener writes to the local warnings vector by reference, so it must not outlive this
    // test.
    Engine::Console::RemoveListener(listener);
    ::unsetenv("ZOLTO_DATA_DIR");
    fs::remove_all(pattern);
}

TEST(FileAnalyticsServiceTest, TheEventsFileKeepsOnlyTheRecentPastPastItsSizeLimit) {
    ZoltoTest::TemporaryDataFolder folder;
    const auto file = folder.Path() / "Analytics" / "events.jsonl";
    Platform::FileAnalyticsService service(2000);
    // The details alone come to 500 * 40 = 20000 characters, ten times the limit, so the file has
    // to rotate repeatedly.
    for (int match = 0; match < 500; ++match)
        service.LogEvent("level_end", {{"match", std::int64_t{match}}, {"details", std::string(40, '.')}});
    const auto sizeOf = [](const fs::path& path) { return fs::exists(path) ? fs::file_size(path) : 0; };
    const fs::path previous = file.string() + ".1";
    // The bounds leave 100 bytes of slack above the limit of 2000.
    EXPECT_LE(sizeOf(file), 2100U);
    EXPECT_LE(sizeOf(previous), 2100U);
    EXPECT_GT(sizeOf(previous), 0U);
    EXPECT_FALSE(fs::exists(file.string() + ".2"));
    // The newest event is at the end of the current file, or of the previous one when it just rotated.
    std::ifstream latest(sizeOf(file) > 0 ? file : previous);
    std::string line, last;
    while (std::getline(latest, line))
        last = line;
    EXPECT_EQ(nlohmann::json::parse(last)["parameters"]["match"], 499);
}

} // namespace
