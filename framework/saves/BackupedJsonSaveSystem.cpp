/*
 * Keeps saved values in one list of key and value pairs per type, which the public calls reach
 * through a few shared templates. Setting a value changes the matching entry or appends one;
 * reading a missing key yields the caller's default or the type's zero value. Changes stay in
 * data_ until Save hands it to BackupManager, while Load replaces data_ with what BackupManager
 * returns and then folds the array and object lists into the texts. Dump and Restore convert
 * between these lists and one flat dictionary.
 */
#include "framework/saves/BackupedJsonSaveSystem.h"

#include "framework/saves/BackupManager.h"

#include <algorithm>
#include <typeinfo>

namespace Quorvanel::Common {
namespace {

// Scans from the start and stops at the first match. The pointer leads into the vector, so it must
// not be kept once an entry is added or removed.
template <typename T>
const KeyValue<T>* Find(const std::vector<KeyValue<T>>& list, std::string_view key) {
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const KeyValue<T>& entry) { return entry.Key == key; });
    return it == list.end() ? nullptr : &*it;
}

template <typename T>
T Set(std::vector<KeyValue<T>>& list, std::string_view key, T value) {
    // Dropping const is allowed because the list itself is not const here.
    auto* found = const_cast<KeyValue<T>*>(Find(list, key));
    if (found == nullptr) {
        found = &list.emplace_back(KeyValue<T>{std::string(key), {}});
    }
    found->Value = std::move(value);
    return found->Value;
}

// The output is overwritten on a miss too: an int holding 7 comes back as 0, so a caller cannot
// preload its own default.
template <typename T>
bool TryGet(const std::vector<KeyValue<T>>& list, std::string_view key, T& value) {
    if (const auto* found = Find(list, key)) {
        value = found->Value;
        return true;
    }
    value = T{};
    return false;
}

template <typename T>
void DumpInto(SaveDictionary& dictionary, const std::vector<KeyValue<T>>& list) {
    for (const auto& entry : list) {
        dictionary.insert_or_assign(entry.Key, std::any(entry.Value));
    }
}

// Appends behind the existing texts. As Find takes the first match, a text already stored under
// "a" hides an array or object entry named "a".
void MoveLegacyEntries(SaveData& data) {
    auto& strings = data.Strings();
    for (auto* legacy : {&data.Arrays(), &data.Objects()}) {
        strings.insert(strings.end(), std::make_move_iterator(legacy->begin()),
                       std::make_move_iterator(legacy->end()));
        // Moving from the entries leaves them in the list with unspecified content, so they have
        // to be removed.
        legacy->clear();
    }
}

} // namespace

BackupedJsonSaveSystem::BackupedJsonSaveSystem(std::optional<std::string> relativeSavePathTemplate)
    : template_(std::move(relativeSavePathTemplate)) {
    if (template_) {
        // Checks the member, since the parameter has already been moved from.
        BackupManager::ValidateTemplate(*template_);
    }
}

std::int32_t BackupedJsonSaveSystem::SetInt(std::string_view key, std::int32_t value) {
    return Set(data_.Ints(), key, value);
}
float BackupedJsonSaveSystem::SetFloat(std::string_view key, float value) {
    return Set(data_.Floats(), key, value);
}
std::string BackupedJsonSaveSystem::SetString(std::string_view key, std::string value) {
    return Set(data_.Strings(), key, std::move(value));
}
bool BackupedJsonSaveSystem::SetBool(std::string_view key, bool value) {
    return Set(data_.Bools(), key, value);
}

bool BackupedJsonSaveSystem::GetBool(std::string_view key, bool defaultValue) const {
    const auto* found = Find(data_.Bools(), key);
    return found != nullptr ? found->Value : defaultValue;
}
float BackupedJsonSaveSystem::GetFloat(std::string_view key, float defaultValue) const {
    const auto* found = Find(data_.Floats(), key);
    return found != nullptr ? found->Value : defaultValue;
}
std::string BackupedJsonSaveSystem::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* found = Find(data_.Strings(), key);
    return found != nullptr ? found->Value : std::string(defaultValue);
}
std::int32_t BackupedJsonSaveSystem::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* found = Find(data_.Ints(), key);
    return found != nullptr ? found->Value : defaultValue;
}

bool BackupedJsonSaveSystem::TryGetBool(std::string_view key, bool& value) const {
    return TryGet(data_.Bools(), key, value);
}
bool BackupedJsonSaveSystem::TryGetFloat(std::string_view key, float& value) const {
    return TryGet(data_.Floats(), key, value);
}
bool BackupedJsonSaveSystem::TryGetString(std::string_view key, std::string& value) const {
    return TryGet(data_.Strings(), key, value);
}
bool BackupedJsonSaveSystem::TryGetInt(std::string_view key, std::int32_t& value) const {
    return TryGet(data_.Ints(), key, value);
}

void BackupedJsonSaveSystem::Load() {
    data_ = BackupManager::GetLastSave<SaveData>(template_);
    MoveLegacyEntries(data_);
}

void BackupedJsonSaveSystem::Save() { BackupManager::SaveByErasingOlderSave(data_, template_); }

// The order decides clashes, because a later list overwrites an earlier one: a key holding the
// text "x" and the int 3 is dumped as 3.
SaveDictionary BackupedJsonSaveSystem::Dump() const {
    SaveDictionary dictionary;
    DumpInto(dictionary, data_.Strings());
    DumpInto(dictionary, data_.Ints());
    DumpInto(dictionary, data_.Floats());
    DumpInto(dictionary, data_.Bools());
    return dictionary;
}

void BackupedJsonSaveSystem::Restore(const SaveDictionary& dictionary) {
    // Filled aside and moved in at the end, so an exception while copying leaves data_ as it was.
    SaveData restored;
    for (const auto& [key, value] : dictionary) {
        // Types must match exactly, with no conversion: a double 1.5 or an empty any fits no
        // branch and is dropped.
        const auto& type = value.type();
        if (type == typeid(std::string)) {
            restored.Strings().push_back({key, std::any_cast<const std::string&>(value)});
        } else if (type == typeid(const char*)) {
            const char* text = std::any_cast<const char*>(value);
            // A std::string cannot be built from a null pointer, so such an entry is left out.
            if (text != nullptr) {
                restored.Strings().push_back({key, text});
            }
        } else if (type == typeid(std::string_view)) {
            restored.Strings().push_back({key, std::string(std::any_cast<std::string_view>(value))});
        } else if (type == typeid(std::int32_t)) {
            restored.Ints().push_back({key, std::any_cast<std::int32_t>(value)});
        } else if (type == typeid(float)) {
            restored.Floats().push_back({key, std::any_cast<float>(value)});
        } else if (type == typeid(bool)) {
            restored.Bools().push_back({key, std::any_cast<bool>(value)});
        }
    }
    data_ = std::move(restored);
}

// Empties the lists in memory; no file is touched here.
void BackupedJsonSaveSystem::DeleteAll() {
    for (auto* list : {&data_.Strings(), &data_.Objects(), &data_.Arrays()}) {
        list->clear();
    }
    data_.Ints().clear();
    data_.Floats().clear();
    data_.Bools().clear();
}

} // namespace Quorvanel::Common
