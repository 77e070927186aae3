#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

// One of the desktop store's JSON files (a list or an object of entries), changed only by adding,
// replacing or removing one whole entry: an entry the store cannot read stays in it as it is, and a
// file that cannot be read as a whole is kept aside, never overwritten.
class DesktopStoreFile {
public:
    // `entries` and `entry` name what the file holds in log lines ("unconfirmed purchases",
    // "unconfirmed purchase").
    DesktopStoreFile(std::filesystem::path path, nlohmann::json::value_t kind, std::string entries,
                     std::string entry);

    // The file's entries as they are: an empty list or object for an absent or empty file. A file that
    // is not JSON of its kind is moved aside to "<file>.damaged[.N]" and the answer is an empty list or
    // object (the next write starts anew). Nothing when the file cannot be opened or moved aside: the
    // caller must then leave it as it is.
    std::optional<nlohmann::json> Load() const;
    // Replaces the file at once (atomically); a failure is logged, never thrown.
    void Save(const nlohmann::json& entries) const;
    // Logs that an unreadable entry is skipped and kept (an excerpt of it).
    void LogUnreadable(const nlohmann::json& entry) const;
    // Writes a copy of an unreadable entry to a file of its own, "<file>.damaged[.N]", before the
    // entry is replaced; false (logged) when the copy could not be written.
    bool KeepAside(const nlohmann::json& entry) const;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    nlohmann::json::value_t kind_;
    std::string entries_;
    std::string entry_;
};

} // namespace Platform
