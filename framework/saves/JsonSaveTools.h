#pragma once

#include "engine/core/Exceptions.h"
#include "engine/core/TextExcerpt.h"
#include "framework/saves/HackException.h"
#include "framework/saves/ISaveable.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

// One hashed save file: the record's JSON text carrying its version and a salted SHA-256 hash of
// itself, so that a file edited by hand or damaged is recognised on load.
class JsonSaveTools {
public:
    static constexpr std::string_view JSON_EXTENSION = ".json";

    // The text appended to the JSON before hashing; files written under one salt fail under another.
    static const std::string& Salt();
    static void SetSalt(std::string salt);

    // The persistent data folder.
    static std::filesystem::path RootFolderPath();
    // Tells the data folder's reset that this entry of the folder is the game's own.
    static void RegisterPersistentEntry(const std::string& name);

    template <Saveable T>
    static std::string GetHash(T& record) {
        std::string stored = record.HashOfContents();
        record.SetHashOfContents({});
        struct Restore {
            T& record;
            std::string& stored;
            ~Restore() { record.SetHashOfContents(std::move(stored)); }
        } restore{record, stored};
        return HashOfJson(record.ToJson());
    }

    template <Saveable T>
    static void Save(T& record, const std::optional<std::string>& path = std::nullopt) {
        SaveTo(record, GetDefaultOrFullPath<T>(path), std::nullopt);
    }

    // Writes the record to a resolved file path; with notBefore, the file's write time is made later.
    template <Saveable T>
    static void SaveTo(T& record, const std::filesystem::path& fullPath,
                       std::optional<std::filesystem::file_time_type> notBefore) {
        record.SetFileSaveVersion(record.CurrentSaveVersion());
        record.SetHashOfContents(GetHash(record));
        WriteText(fullPath, record.ToJson(), notBefore);
    }

    template <Saveable T>
    static T Load(const std::optional<std::string>& path, bool hashCheck, bool hashCheckOnOldVersion) {
        T record;
        LoadInto(record, GetDefaultOrFullPath<T>(path), hashCheck, hashCheckOnOldVersion);
        return record;
    }

    // Fills an existing record from the file; with hashCheck the record is changed only when the file passes.
    template <Saveable T>
    static void LoadInto(T& record, const std::filesystem::path& fullPath, bool hashCheck,
                         bool hashCheckOnOldVersion) {
        const std::string text = ReadText(fullPath);
        T parsed;
        if (!parsed.FromJson(text)) {
            throw Engine::FormatException("Fail to parse json " + Engine::Excerpt(text) + " to " +
                                          std::string(T::TypeName));
        }
        ThrowHackIfNecessary(parsed, hashCheck, hashCheckOnOldVersion);
        record = std::move(parsed);
    }

    template <Saveable T>
    static void ThrowHackIfNecessary(T& record, bool hashCheck, bool hashCheckOnOldVersion) {
        if (!hashCheck || (IsOlderVersion(record) && !hashCheckOnOldVersion)) {
            return;
        }
        if (record.HashOfContents() != GetHash(record)) {
            throw HackException();
        }
    }

    static bool IsOlderVersion(const ISaveable& record) {
        return record.FileSaveVersion() < record.CurrentSaveVersion() && record.FileSaveVersion() >= 0;
    }

    template <Saveable T>
    static std::filesystem::path GetDefaultPath() {
        RegisterPersistentEntry(std::string(T::TypeName) + std::string(JSON_EXTENSION));
        return RootFolderPath() / (std::string(T::TypeName) + std::string(JSON_EXTENSION));
    }

    template <Saveable T>
    static std::filesystem::path GetDefaultOrFullPath(const std::optional<std::string>& path) {
        if (!path) {
            return GetDefaultPath<T>();
        }
        ThrowIfNotJsonPath(*path);
        return ToFullPersistantPath(*path);
    }

    static bool IsJsonPath(std::string_view path);
    static void ThrowIfNotJsonPath(std::string_view path);
    // An absolute path stays as it is; a relative one is taken under the persistent data folder.
    static std::filesystem::path ToFullPersistantPath(const std::filesystem::path& path);

    // The salted SHA-256 of a JSON text, each digest byte written as an unsigned decimal number.
    static std::string HashOfJson(std::string_view json);

    // Reads the whole file; throws for a missing or empty file.
    static std::string ReadText(const std::filesystem::path& fullPath);
    // Creates the folder when missing and replaces the file atomically.
    static void WriteText(const std::filesystem::path& fullPath, std::string_view text,
                          std::optional<std::filesystem::file_time_type> notBefore = std::nullopt);
};

} // namespace Quorvanel::Common
