#include "framework/rewards/GrantRecord.h"

#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"

#include <algorithm>
#include <vector>

namespace Quorvanel::Common {

namespace {

// A kind's list as stored, read once per call: its ids, and the stored text when it is no list of ids.
struct StoredIds {
    std::vector<std::string> ids;
    std::string unreadableText;
};

StoredIds Read(const GrantKind& kind) {
    StoredIds stored;
    if (!SaveManager::TryGetArray(kind.saveKey, stored.ids)) {
        stored.ids.clear();
        if (!SaveManager::TryGetString(kind.saveKey, stored.unreadableText))
            stored.unreadableText.clear();
    }
    return stored;
}

bool Holds(const StoredIds& stored, const std::string& id) {
    return std::find(stored.ids.begin(), stored.ids.end(), id) != stored.ids.end();
}

void WarnPaidAlready(const GrantKey& key) {
    Log::Warning("The grant \"" + key.id + "\" (" + key.kind.saveKey +
                 ") was paid already; it is not paid again.");
}

// Writes the kind's list; a stored list that could not be read is kept aside first, under the kind's
// key followed by "Unreadable", so that it is never lost.
void Write(const GrantKind& kind, const StoredIds& stored) {
    if (!stored.unreadableText.empty())
        SaveManager::SetString(std::string(kind.saveKey) + "Unreadable", stored.unreadableText);
    SaveManager::SetArray(kind.saveKey, stored.ids);
}

} // namespace

bool GrantRecord::WasGranted(const GrantKey& key) { return !key.id.empty() && Holds(Read(key.kind), key.id); }

bool GrantRecord::RefuseIfGranted(const GrantKey& key) {
    if (!WasGranted(key))
        return false;
    WarnPaidAlready(key);
    return true;
}

bool GrantRecord::TryRecord(const GrantKey& key) {
    if (key.id.empty())
        return true;
    StoredIds stored = Read(key.kind);
    if (Holds(stored, key.id)) {
        WarnPaidAlready(key);
        return false;
    }
    stored.ids.push_back(key.id);
    if (stored.ids.size() > key.kind.kept)
        stored.ids.erase(stored.ids.begin(), stored.ids.end() - static_cast<std::ptrdiff_t>(key.kind.kept));
    Write(key.kind, stored);
    return true;
}

void GrantRecord::Forget(const GrantKey& key) {
    ForgetWhere(key.kind, [&key](const std::string& id) { return id == key.id; });
}

void GrantRecord::ForgetWhere(const GrantKind& kind,
                              const std::function<bool(const std::string&)>& forgotten) {
    StoredIds stored = Read(kind);
    if (std::erase_if(stored.ids, forgotten) == 0)
        return;
    Write(kind, stored);
}

} // namespace Quorvanel::Common
