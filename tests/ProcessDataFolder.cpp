// Linked into every test executable: gives the process a persistent data folder of its own under
// the build folder, so tests never write into the user's real data folder and tests running in
// parallel never share save files; and gives property tests one fixed seed (unless RC_PARAMS is set, to
// replay another), so every run of a test does the same thing.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class ProcessDataFolder {
public:
    ProcessDataFolder() {
#ifdef ZOLTO_TEST_DATA_ROOT
        const std::filesystem::path root = ZOLTO_TEST_DATA_ROOT;
#else
        const std::filesystem::path root = std::filesystem::temp_directory_path() / "zolto-tests";
#endif
        std::error_code error;
        std::filesystem::create_directories(root, error);
        std::string pattern = (root / "run-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        folder_ = pattern;
        ::setenv("ZOLTO_DATA_DIR", folder_.c_str(), 1);
    }

    ~ProcessDataFolder() {
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }

    ProcessDataFolder(const ProcessDataFolder&) = delete;
    ProcessDataFolder& operator=(const ProcessDataFolder&) = delete;

private:
    std::string folder_;
};

const ProcessDataFolder processDataFolder;

const bool propertySeed = ::setenv("RC_PARAMS", "seed=20261228", 0) == 0;

} // namespace
