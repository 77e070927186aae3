#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Log lines reach the crash reporter's file in the persistent data folder: keep this binary's
// lines out of the user's own folder.
class TemporaryDataFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "zolto-tools-tests-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
            ::setenv("ZOLTO_DATA_DIR", folder_.c_str(), 1);
        }
    }
    void TearDown() override {
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }

private:
    std::filesystem::path folder_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new TemporaryDataFolderEnvironment);

} // namespace
