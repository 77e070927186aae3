#pragma once

#include "engine/core/Exceptions.h"
#include "framework/saves/ISaveable.h"
#include "framework/saves/JsonSaveTools.h"
#include "framework/tools/Log.h"
#include "platform/Folders.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// A ring of hashed files for one record type: a load takes the newest file that verifies, a save
// overwrites the oldest, so up to four older states survive a bad write. The template names the files:
// "{0}" takes the file's index (SaveData/SaveData_{0}.json). When no file of a ring can be used, they
// are all kept aside before a new ring is made.
class BackupManager {
public:
    static constexpr int nBackup = 5;

    struct RingFile {
        std::filesystem::path path;
        std::filesystem::file_time_type writeTime;
        // The number that stands for "{0}" in the file name, or -1.
        long long index = -1;
    };

    template <Saveable T>
    static std::string GetDefaultPathTemplate() {
        const std::string name(T::TypeName);
        Platform::Folders::RegisterPersistentEntry(name);
        return (JsonSaveTools::RootFolderPath() / name /
                (name + "_{0}" + std::string(JsonSaveTools::JSON_EXTENSION)))
            .string();
    }

    template <Saveable T>
    static std::string GetDefaultOrFullPathTemplate(const std::optional<std::string>& path) {
        if (!path) {
            return GetDefaultPathTemplate<T>();
        }
        ValidateTemplate(*path);
        return JsonSaveTools::ToFullPersistantPath(*path).string();
    }

    // The ring's files, newest first; an empty ring is first filled with nBackup empty records.
    template <Saveable T>
    static std::vector<RingFile> GetFilesSortedByDate(const std::string& fullPathTemplate) {
        auto files = ListRing(fullPathTemplate);
        if (!files.empty()) {
            return files;
        }
        std::optional<std::filesystem::file_time_type> previous;
        for (int i = 0; i < nBackup; ++i) {
            T empty;
            const std::filesystem::path path = PathOfIndex(fullPathTemplate, i);
            JsonSaveTools::SaveTo(empty, path, previous);
            previous = std::filesystem::last_write_time(path);
        }
        return ListRing(fullPathTemplate);
    }

    // The record of the newest file that verifies, or an empty record. Never throws for what it finds on
    // the disk: every file it cannot use is logged and skipped.
    template <Saveable T>
    static T GetLastSave(const std::optional<std::string>& pathTemplate) {
        const std::string fullTemplate = GetDefaultOrFullPathTemplate<T>(pathTemplate);
        std::vector<RingFile> files;
        try {
            for (const auto& path : ListNotFiles(fullTemplate)) {
                Log::Warning("Skipped \"" + path.string() +
                             "\": it is not a file (a folder stands where a save file should be)");
            }
            files = GetFilesSortedByDate<T>(fullTemplate);
        } catch (...) {
            Log::Exception(
                Engine::IOException("Fail to list the save files " + fullTemplate, std::current_exception()));
            return T{};
        }
        for (const auto& file : files) {
            if (auto record = TryLoad<T>(file.path)) {
                return std::move(*record);
            }
        }
        if (!files.empty()) {
            Log::Warning("No save file of " + fullTemplate + " could be used; starting from an empty record");
            KeepAllAside(files);
        }
        return T{};
    }

    // Writes the record over the oldest file of the ring; the other files are not touched.
    template <Saveable T>
    static void SaveByErasingOlderSave(T& record, const std::optional<std::string>& pathTemplate) {
        const auto files = GetFilesSortedByDate<T>(GetDefaultOrFullPathTemplate<T>(pathTemplate));
        JsonSaveTools::SaveTo(record, files.back().path, files.front().writeTime);
    }

    // -1 when a comes first (it is newer), +1 when it comes after. Equal times put the larger index
    // first, so the order is strict and a fresh ring is overwritten from index 0 on.
    static int SortByWriteTime(const RingFile& a, const RingFile& b);

    // The files that match the template, newest first; the folder is created when missing.
    static std::vector<RingFile> ListRing(const std::string& fullPathTemplate);
    // The entries whose names match the template but that are no regular files (folders, devices).
    static std::vector<std::filesystem::path> ListNotFiles(const std::string& fullPathTemplate);
    static std::filesystem::path PathOfIndex(const std::string& pathTemplate, int index);
    // Moves every file of a ring that holds no usable one aside ("<file>.damaged[.N]", out of the ring's
    // pattern), so the new ring that follows overwrites none of them.
    static void KeepAllAside(const std::vector<RingFile>& files);
    static void ValidateTemplate(const std::string& path);

private:
    template <Saveable T>
    static std::optional<T> TryLoad(const std::filesystem::path& path) {
        try {
            T record;
            JsonSaveTools::LoadInto(record, path, true, false);
            if (record.FileSaveVersion() != record.CurrentSaveVersion()) {
                Log::Warning("Skipped save file \"" + path.string() + "\" of version " +
                             std::to_string(record.FileSaveVersion()) + " (this program reads version " +
                             std::to_string(record.CurrentSaveVersion()) + ")");
                return std::nullopt;
            }
            return record;
        } catch (...) {
            Log::Exception(
                Engine::IOException("Skipped save file \"" + path.string() + "\"", std::current_exception()));
        }
        return std::nullopt;
    }
};

} // namespace Quorvanel::Common
