#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Platform {

// Where the app keeps what it writes and where it finds what it ships. Both are read from the
// environment at every call, so a test or a tool that points ZOLTO_DATA_DIR elsewhere is followed
// at once.
class Folders {
public:
    // ZOLTO_DATA_DIR when set, else <XDG_DATA_HOME or ~/.local/share>/zolto. Created when missing.
    static std::filesystem::path PersistentData();

    // Where downloads that can be fetched again are kept (images): ZOLTO_CACHE_DIR when set, else
    // <data>/cache while ZOLTO_DATA_DIR points the data elsewhere (so a test or tool keeps its cache
    // with its data), else <XDG_CACHE_HOME or ~/.cache>/zolto. Created when missing.
    static std::filesystem::path Cache();

    // ZOLTO_ASSETS_DIR when set, else <executable dir>/../assets.
    static std::filesystem::path BuiltInAssets();

    // The StreamingAssets folder inside the built-in assets.
    static std::filesystem::path StreamingAssets();

    // The folder of the running executable (from /proc/self/exe).
    static std::filesystem::path ExecutableDirectory();

    // The names of the entries the game writes directly under the persistent data folder, told by
    // their writers (the preferences file, the save rings' folders, downloaded configs, ...), so a
    // reset deletes these and nothing else of a folder the player chose. Thread-safe.
    static void RegisterPersistentEntry(const std::string& name);
    static std::vector<std::string> PersistentEntries();
};

} // namespace Platform
