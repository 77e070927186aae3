#pragma once

#include "engine/core/Event.h"
#include "engine/core/Exceptions.h"
#include "framework/saves/ISaveSystem.h"
#include "framework/saves/SaveEvent.h"
#include "framework/serialization/SerializerSettings.h"
#include "framework/tools/InitializationState.h"
#include "framework/tools/Log.h"
#include "framework/tools/TypeNames.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Quorvanel::Common {

// The one store of everything the program keeps between runs: typed values by key, records and lists
// as JSON text. Setting only marks the store dirty; Save writes (only when something changed), and the
// store saves by itself when the app is paused or quits. Main thread only.
class SaveManager {
public:
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool TryGetInt(std::string_view key, std::int32_t& value);
    static bool TryGetFloat(std::string_view key, float& value);
    static bool TryGetBool(std::string_view key, bool& value);
    static bool TryGetString(std::string_view key, std::string& value);

    static std::int32_t SetInt(std::string_view key, std::int32_t value);
    static float SetFloat(std::string_view key, float value);
    static bool SetBool(std::string_view key, bool value);
    static std::string SetString(std::string_view key, std::string value);

    // Stores the record's JSON text. A record that cannot be serialised is logged and not stored (the key
    // keeps its old text); the store is marked dirty all the same.
    template <class T>
    static const T& SetObject(std::string_view key, const T& value) {
        InitializeIfNeeded();
        MarkDirty();
        try {
            SetString(key, SerializerSettingsOfRecords().Serialize(value));
        } catch (...) {
            Log::Exception(Engine::Exception("Fail to serialize an instance of " + ShortTypeName<T>() +
                                                 " to save it under the key " + std::string(key),
                                             std::current_exception()));
        }
        return value;
    }

    // False and a default value for a missing or empty text, without a log; false, a default value and a
    // logged failure for a text that does not parse as T (the line quotes only the text's start).
    template <class T>
    static bool TryGetObject(std::string_view key, T& value) {
        const std::string text = GetString(key, {});
        if (text.empty()) {
            value = T{};
            return false;
        }
        try {
            value = SerializerSettingsOfRecords().template Deserialize<T>(text);
            return true;
        } catch (...) {
            LogUnreadableObject(text, ShortTypeName<T>());
        }
        value = T{};
        return false;
    }

    template <class T>
    static const std::vector<T>& SetArray(std::string_view key, const std::vector<T>& array) {
        EnsureCollection<T>();
        return SetObject(key, array);
    }

    template <class T>
    static bool TryGetArray(std::string_view key, std::vector<T>& array) {
        EnsureCollection<T>();
        return TryGetObject(key, array);
    }

    // The JSON library needs no preparation for a list's element type; the set only records the types seen.
    template <class T>
    static void EnsureCollection() {
        EnsuredCollectionTypes().insert(std::type_index(typeid(T)));
    }

    // Writes when something was set since the last load or save: OnBeforeSave, the back end's Save,
    // OnAfterSave. Failing handlers do not stop the save; they are thrown afterwards as one
    // Engine::AggregateException. A failing write is thrown at once and leaves the store dirty.
    static void Save();
    static void Load();

    // Removes every value (and the preferences store), writes the empty store at once, raises OnReset.
    static void DeleteAll();
    // Replaces every value by the dictionary's (skipping values the store cannot hold), writes, raises
    // OnReset.
    static void Restore(const SaveDictionary& dictionary);
    static SaveDictionary Dump();
    // Deletes what the game wrote in the persistent data folder (its registered entries; the folder
    // and any other file in it stay) and the preferences store, and raises OnReset; the values in
    // memory stay as they are.
    static void DeleteSaveFolder();

    // Keeps an unreadable text of the key out of the way of its writer, in the persistent data folder as
    // "<key>.damaged" (or the first free "<key>.damaged.N"), and logs where; false (logged) when it
    // could not be written, and the caller then must not overwrite the key's text. The key's text is
    // left as it is. The key must be a plain file name (the game's own constant keys).
    static bool KeepTextAside(std::string_view key, std::string_view text);

    // The back end (none before first use; the default is the ring of save files, created and loaded
    // by the first get, set, dump or restore).
    static ISaveSystem* SaveSystem();
    // Replaces the back end and loads it at once.
    static void SetSaveSystem(std::unique_ptr<ISaveSystem> saveSystem);

    static Engine::EventSource<>& OnBeforeSave();
    static Engine::EventSource<>& OnAfterSave();
    static Engine::EventSource<>& OnReset();

    static bool SaveOnApplicationPauseOrQuit();
    static void SetSaveOnApplicationPauseOrQuit(bool save);
    static bool IsDirty();
    static InitializationState State();

    static const SerializerSettings& SerializerSettingsOfRecords();

    // Forgets the back end, the handlers and the state (tests).
    static void ResetForTests();

private:
    static void InitializeIfNeeded();
    // Logs the failure being handled, with an excerpt of the text: a damaged value may be megabytes.
    static void LogUnreadableObject(std::string_view text, const std::string& typeName);
    static void MarkDirty();
    static std::set<std::type_index>& EnsuredCollectionTypes();
};

} // namespace Quorvanel::Common
