/*
 * Fixture for tests that look at save files on disk and at what the code under test logs. SetUp
 * points ZOLTO_DATA_DIR at a fresh temporary folder and starts collecting console lines, and
 * TearDown undoes both. In between, a test finds files through the path helpers, damages them with
 * Overwrite or Edit, and counts the lines that follow.
 */
#pragma once

#include "engine/core/Console.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace SaveTests {

namespace fs = std::filesystem;

// A private persistent data folder (ZOLTO_DATA_DIR) and the console lines logged during a test.
class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zolto-saves-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        ::setenv("ZOLTO_DATA_DIR", root_.c_str(), 1);
        // The listener captures this, so TearDown has to remove it before the fixture is
        // destroyed.
        listener_ = Engine::Console::AddListener([this](Engine::LogLevel level, const std::string& text) {
            lines_.push_back({level, text});
        });
    }

    void TearDown() override {
        Engine::Console::RemoveListener(listener_);
        ::unsetenv("ZOLTO_DATA_DIR");
        // With an error code, remove_all reports a failed deletion there instead of throwing out
        // of the teardown.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    fs::path Root() const { return root_; }
    fs::path RingFolder() const { return root_ / "SaveData"; }
    fs::path RingFile(int index) const {
        return RingFolder() / ("SaveData_" + std::to_string(index) + ".json");
    }

    // The level must match exactly. The default empty text is found at position 0 of every line,
    // so leaving it out counts the whole level.
    int CountLines(Engine::LogLevel level, const std::string& containing = {}) const {
        int count = 0;
        for (const auto& line : lines_) {
            count += line.level == level && line.text.find(containing) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    void ClearLines() { lines_.clear(); }

    // A file that cannot be opened reads as an empty string, the same as an empty file.
    static std::string ReadFile(const fs::path& path) {
        std::ifstream stream(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    // Rewrites a file the way a user or a damaged disk would, keeping its write time so that its place
    // in the ring stays the same.
    static void Overwrite(const fs::path& path, const std::string& text) {
        // Read before the write, which would itself set a new time. The temporary stream closes at
        // the end of its statement, so the data is on file before the old time is put back.
        const auto time = fs::last_write_time(path);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        fs::last_write_time(path, time);
    }

    static void Edit(const fs::path& path, const std::function<void(std::string&)>& edit) {
        std::string text = ReadFile(path);
        edit(text);
        Overwrite(path, text);
    }

private:
    struct Line {
        Engine::LogLevel level;
        std::string text;
    };

    fs::path root_;
    Engine::Console::ListenerId listener_ = 0;
    std::vector<Line> lines_;
};

} // namespace SaveTests
