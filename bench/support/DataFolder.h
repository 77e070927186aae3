#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace ZoltoBench {

// A fresh persistent data folder for a benchmark's game, under /tmp, removed with this object; the
// game finds it through ZOLTO_DATA_DIR.
class DataFolder {
public:
    explicit DataFolder(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            ::setenv("ZOLTO_DATA_DIR", path_.c_str(), 1);
        }
    }
    ~DataFolder() {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    bool Valid() const { return !path_.empty(); }

private:
    std::string path_;
};

} // namespace ZoltoBench
