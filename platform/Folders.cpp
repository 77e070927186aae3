/*
 * Resolves the app's folders from environment variables, falling back to the XDG and home
 * locations, and keeps a registry of the names written under the data folder. Paths are worked out
 * afresh on each call, while the registry lasts for the process and has its own mutex. The data
 * and cache folders are created on request; the asset paths are only computed.
 */
#include "platform/Folders.h"

#include <cstdlib>
#include <mutex>
#include <set>
#include <system_error>

namespace Platform {
namespace {

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty text counts as unset, so it cannot produce an empty path.
    return value != nullptr && *value != '\0' ? value : nullptr;
}

struct EntryRegistry {
    std::mutex mutex;
    std::set<std::string> names;
};

EntryRegistry& Entries() {
    static EntryRegistry registry;
    return registry;
}

std::filesystem::path UserDataHome() {
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME")) {
        return xdg;
    }
    if (const char* home = NonEmptyEnv("HOME")) {
        return std::filesystem::path(home) / ".local" / "share";
    }
    // No home at all (a bare service account): keep the data beside the working directory
    // rather than failing every save.
    return std::filesystem::current_path();
}

std::filesystem::path UserCacheHome() {
    if (const char* xdg = NonEmptyEnv("XDG_CACHE_HOME")) {
        return xdg;
    }
    if (const char* home = NonEmptyEnv("HOME")) {
        return std::filesystem::path(home) / ".cache";
    }
    return std::filesystem::current_path();
}

} // namespace

std::filesystem::path Folders::Cache() {
    std::filesystem::path folder;
    if (const char* overridden = NonEmptyEnv("ZOLTO_CACHE_DIR")) {
        // The order decides: with ZOLTO_DATA_DIR=/tmp/run and no ZOLTO_CACHE_DIR, the cache is
        // /tmp/run/cache, whatever XDG_CACHE_HOME says.
        folder = overridden;
    } else if (const char* data = NonEmptyEnv("ZOLTO_DATA_DIR")) {
        folder = std::filesystem::path(data) / "cache";
    } else {
        folder = UserCacheHome() / "zolto";
    }
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

std::filesystem::path Folders::PersistentData() {
    std::filesystem::path folder;
    if (const char* overridden = NonEmptyEnv("ZOLTO_DATA_DIR")) {
        folder = overridden;
    } else {
        folder = UserDataHome() / "zolto";
    }
    // A folder that cannot be created surfaces as a clear file error at the first write.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

std::filesystem::path Folders::BuiltInAssets() {
    if (const char* overridden = NonEmptyEnv("ZOLTO_ASSETS_DIR")) {
        return overridden;
    }
    // Normalised as text, without touching the disk: an executable in /opt/app/bin gives
    // /opt/app/assets.
    return (ExecutableDirectory() / ".." / "assets").lexically_normal();
}

std::filesystem::path Folders::StreamingAssets() { return BuiltInAssets() / "StreamingAssets"; }

std::filesystem::path Folders::ExecutableDirectory() {
    std::error_code error;
    // The link names the running binary, so the result does not depend on the working directory
    // unless reading it fails.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path();
    }
    return executable.parent_path();
}

void Folders::RegisterPersistentEntry(const std::string& name) {
    auto& registry = Entries();
    std::lock_guard lock(registry.mutex);
    // A set ignores repeats, so writers may register before every write.
    registry.names.insert(name);
}

std::vector<std::string> Folders::PersistentEntries() {
    auto& registry = Entries();
    std::lock_guard lock(registry.mutex);
    // Returns a sorted copy made under the lock, which the caller can walk while others register.
    return {registry.names.begin(), registry.names.end()};
}

} // namespace Platform
