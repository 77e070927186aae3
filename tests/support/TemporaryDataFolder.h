#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace ZoltoTest {

// Points the persistent data folder (ZOLTO_DATA_DIR) at a fresh temporary folder for the life of
// the object, so preferences, crash-reporter keys and analytics files of a test never touch the
// developer's own data.
class TemporaryDataFolder {
public:
    TemporaryDataFolder() {
        const char* previous = std::getenv("ZOLTO_DATA_DIR");
        if (previous)
            previous_ = previous;
        std::string pattern = (std::filesystem::temp_directory_path() / "zolto-data-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary data folder");
        path_ = pattern;
        ::setenv("ZOLTO_DATA_DIR", path_.c_str(), 1);
    }
    ~TemporaryDataFolder() {
        if (previous_) {
            ::setenv("ZOLTO_DATA_DIR", previous_->c_str(), 1);
        } else {
            ::unsetenv("ZOLTO_DATA_DIR");
        }
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::optional<std::string> previous_;
};

// Sets or clears one environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* previous = std::getenv(name)) {
            previous_ = previous;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (previous_) {
            ::setenv(name_.c_str(), previous_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

} // namespace ZoltoTest
