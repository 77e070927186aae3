/*
 * Keeps one process-wide store behind static functions and passes reads and writes on to its save
 * system. The first read or write initializes it: a default save system is created if none was
 * set, and Load is run on it. Setters mark the store dirty, and Save does nothing on a store that
 * is not. DeleteAll and Restore save at once and then raise the reset event, so that features
 * holding cached copies can reload.
 */
#include "framework/saves/SaveManager.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TextExcerpt.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "framework/saves/BackupedJsonSaveSystem.h"
#include "framework/saves/SaveManagerBehaviour.h"
#include "platform/Folders.h"
#include "platform/KeepAside.h"
#include "platform/Preferences.h"

#include <algorithm>
#include <filesystem>

namespace Quorvanel::Common {
namespace {

// ResetForTests replaces this struct as a whole, so mutable state added here is reset along with
// the rest.
struct StoreState {
    std::unique_ptr<ISaveSystem> saveSystem;
    SaveEvent onBeforeSave;
    SaveEvent onAfterSave;
    Engine::Event<> onReset;
    bool saveOnApplicationPauseOrQuit = true;
    bool isDirty = false;
    InitializationState state = InitializationState::None;
    Engine::WeakRef<SaveManagerBehaviour> instance;
    std::set<std::type_index> ensuredCollectionTypes;
};

StoreState& Store() {
    static StoreState store;
    // Registers the reset once, on the first use of the store; replacing the store's contents
    // later does not repeat it.
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&SaveManager::ResetForTests);
    return store;
}

void EnsureBehaviour() {
    auto& store = Store();
    if (store.instance || !Engine::Application::Instance().IsPlaying()) {
        return;
    }
    auto* object = Engine::SceneObject::Create("SaveManager");
    object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    object->DontDestroyOnLoad();
    store.instance = object->AddComponent<SaveManagerBehaviour>();
}

// Saves, then tells the features holding cached copies to reload even when the save failed: the
// values in memory were replaced either way.
void SaveThenRaiseReset() {
    std::exception_ptr failure;
    try {
        SaveManager::Save();
    } catch (...) {
        failure = std::current_exception();
    }
    Store().onReset.Invoke();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace

void SaveManager::LogUnreadableObject(std::string_view text, const std::string& typeName) {
    // The exception being handled becomes the cause, so this has to be called from within a catch
    // block; elsewhere the cause is null.
    Log::Exception(Engine::Exception(
        "Fail to deserialize json \"" + Engine::Excerpt(text) + "\" to an instance of " + typeName,
        std::current_exception()));
}

bool SaveManager::KeepTextAside(std::string_view key, std::string_view text) {
    const std::string name(key);
    // Registering the name lets DeleteSaveFolder recognize the copy as the game's own, also when
    // the file name goes on with a dot.
    Platform::Folders::RegisterPersistentEntry(name);
    const auto kept = Platform::KeepAside::WriteText(Platform::Folders::PersistentData() / name, text);
    if (!kept) {
        Log::Error("The unreadable saved \"" + name + "\" could not be kept aside; it stays in the store");
        return false;
    }
    Log::Warning("The saved \"" + name + "\" is unreadable: it is kept in \"" + kept->string() + "\"");
    return true;
}

void SaveManager::InitializeIfNeeded() {
    // Comes before the state check, so it runs on each call: a store first used while the app is
    // not playing still gets its behaviour on a later call.
    EnsureBehaviour();
    auto& store = Store();
    if (store.state != InitializationState::None) {
        return;
    }
    // Set before loading, so a call that comes back here from within Load returns at once instead
    // of starting over.
    store.state = InitializationState::IsInitializing;
    // A system passed to SetSaveSystem before the first use is kept, not replaced by the default.
    if (!store.saveSystem) {
        SetSaveSystem(std::make_unique<BackupedJsonSaveSystem>());
    }
    store.state = InitializationState::Initialized;
}

void SaveManager::MarkDirty() { Store().isDirty = true; }

// Like the other accessors, initializes on demand, so callers need no startup step and the save
// system exists by the time it is dereferenced.
std::int32_t SaveManager::GetInt(std::string_view key, std::int32_t defaultValue) {
    InitializeIfNeeded();
    return Store().saveSystem->GetInt(key, defaultValue);
}
float SaveManager::GetFloat(std::string_view key, float defaultValue) {
    InitializeIfNeeded();
    return Store().saveSystem->GetFloat(key, defaultValue);
}
bool SaveManager::GetBool(std::string_view key, bool defaultValue) {
    InitializeIfNeeded();
    return Store().saveSystem->GetBool(key, defaultValue);
}
std::string SaveManager::GetString(std::string_view key, std::string_view defaultValue) {
    InitializeIfNeeded();
    return Store().saveSystem->GetString(key, defaultValue);
}

bool SaveManager::TryGetInt(std::string_view key, std::int32_t& value) {
    InitializeIfNeeded();
    return Store().saveSystem->TryGetInt(key, value);
}
bool SaveManager::TryGetFloat(std::string_view key, float& value) {
    InitializeIfNeeded();
    return Store().saveSystem->TryGetFloat(key, value);
}
bool SaveManager::TryGetBool(std::string_view key, bool& value) {
    InitializeIfNeeded();
    return Store().saveSystem->TryGetBool(key, value);
}
bool SaveManager::TryGetString(std::string_view key, std::string& value) {
    InitializeIfNeeded();
    return Store().saveSystem->TryGetString(key, value);
}

std::int32_t SaveManager::SetInt(std::string_view key, std::int32_t value) {
    InitializeIfNeeded();
    // Has to follow InitializeIfNeeded: the first call loads, and Load clears the flag, so an
    // earlier mark would be lost and Save would skip the new value. The same order holds in the
    // other setters.
    MarkDirty();
    return Store().saveSystem->SetInt(key, value);
}
float SaveManager::SetFloat(std::string_view key, float value) {
    InitializeIfNeeded();
    MarkDirty();
    return Store().saveSystem->SetFloat(key, value);
}
bool SaveManager::SetBool(std::string_view key, bool value) {
    InitializeIfNeeded();
    MarkDirty();
    return Store().saveSystem->SetBool(key, value);
}
std::string SaveManager::SetString(std::string_view key, std::string value) {
    InitializeIfNeeded();
    MarkDirty();
    return Store().saveSystem->SetString(key, std::move(value));
}

void SaveManager::Save() {
    auto& store = Store();
    if (!store.isDirty) {
        return;
    }
    // Handlers run before the write, so values they set now are still included. Their failures are
    // held back, so that neither the write nor the handlers after it are skipped.
    auto failures = store.onBeforeSave.InvokeCollectingFailures();
    if (store.saveSystem) {
        store.saveSystem->Save();
    }
    auto afterFailures = store.onAfterSave.InvokeCollectingFailures();
    failures.insert(failures.end(), afterFailures.begin(), afterFailures.end());
    // Cleared before the throw: the write is done, so handler failures alone do not cause another
    // one. An exception from the save system leaves earlier, with the flag still set for the next
    // attempt.
    store.isDirty = false;
    if (!failures.empty()) {
        throw Engine::AggregateException(std::move(failures));
    }
}

void SaveManager::Load() {
    auto& store = Store();
    if (store.saveSystem) {
        store.saveSystem->Load();
    }
    // Nothing is pending after a load, so Save does nothing until the next mark. No reset event is
    // raised here.
    store.isDirty = false;
}

void SaveManager::DeleteAll() {
    InitializeIfNeeded();
    Store().saveSystem->DeleteAll();
    Platform::Preferences::Shared().DeleteAll();
    // Needed even when nothing was pending before: Save returns early on a clean store, and the
    // deletion would not be written.
    MarkDirty();
    SaveThenRaiseReset();
}

void SaveManager::Restore(const SaveDictionary& dictionary) {
    InitializeIfNeeded();
    Store().saveSystem->Restore(dictionary);
    MarkDirty();
    SaveThenRaiseReset();
}

SaveDictionary SaveManager::Dump() {
    InitializeIfNeeded();
    return Store().saveSystem->Dump();
}

void SaveManager::DeleteSaveFolder() {
    InitializeIfNeeded();
    // Only what the game wrote goes: the folder may be one the player named (--data-dir), holding
    // other files. An entry counts as the game's when its name is registered, or is a registered
    // name followed by "." (a temporary or a damaged copy kept aside).
    const std::filesystem::path folder = Platform::Folders::PersistentData();
    // Makes the preferences file count as the game's even if nothing else registered it in this
    // run; it must precede the copy of the names below.
    Platform::Folders::RegisterPersistentEntry(Platform::Preferences::FileName);
    const auto owned = Platform::Folders::PersistentEntries();
    auto isOwned = [&owned](const std::string& name) {
        return std::any_of(owned.begin(), owned.end(), [&name](const std::string& entry) {
            // With "save" registered, "save" and "save.tmp" match, while "save2" and "saves" do
            // not.
            return name == entry || name.starts_with(entry + ".");
        });
    };
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!isOwned(it->path().filename().string()))
            continue;
        // A separate code keeps one failed removal from ending the loop: it is logged and the next
        // entry follows, while an error of the iteration itself stops it.
        std::error_code removal;
        std::filesystem::remove_all(it->path(), removal);
        if (removal)
            Log::Error("Fail to delete \"" + it->path().string() + "\": " + removal.message());
    }
    if (error) {
        Log::Error("Fail to delete the save folder \"" + folder.string() + "\": " + error.message());
    }
    Platform::Preferences::Shared().DeleteAll();
    Store().onReset.Invoke();
}

// Unlike the accessors, this does not initialize: the result is null until a first use or
// SetSaveSystem has provided a system.
ISaveSystem* SaveManager::SaveSystem() { return Store().saveSystem.get(); }

void SaveManager::SetSaveSystem(std::unique_ptr<ISaveSystem> saveSystem) {
    // Stored before loading, because Load works on the store's current system. The previous one is
    // destroyed here without being saved.
    Store().saveSystem = std::move(saveSystem);
    Load();
}

Engine::EventSource<>& SaveManager::OnBeforeSave() { return Store().onBeforeSave; }
Engine::EventSource<>& SaveManager::OnAfterSave() { return Store().onAfterSave; }
Engine::EventSource<>& SaveManager::OnReset() { return Store().onReset; }

bool SaveManager::SaveOnApplicationPauseOrQuit() { return Store().saveOnApplicationPauseOrQuit; }
void SaveManager::SetSaveOnApplicationPauseOrQuit(bool save) { Store().saveOnApplicationPauseOrQuit = save; }
bool SaveManager::IsDirty() { return Store().isDirty; }
InitializationState SaveManager::State() { return Store().state; }

const SerializerSettings& SaveManager::SerializerSettingsOfRecords() {
    static const SerializerSettings settings = SerializerSettings::Standard();
    return settings;
}

// Hands out the live set, so what callers insert stays until ResetForTests replaces the store.
std::set<std::type_index>& SaveManager::EnsuredCollectionTypes() { return Store().ensuredCollectionTypes; }

void SaveManager::ResetForTests() {
    auto& store = Store();
    // Has to come first: the assignment below drops the store's reference to the behaviour, and
    // its object could no longer be found from here.
    if (auto* behaviour = store.instance.Get()) {
        Engine::SceneObject::DestroyImmediate(&behaviour->Owner());
    }
    // Drops the save system without saving, along with the subscriptions and the dirty flag; the
    // next use initializes from the start.
    store = StoreState{};
}

} // namespace Quorvanel::Common
