#include "framework/rewards/GrantRecord.h"

#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"

#include <algorithm>
#include <vector>

namespace Quorvanel::Common {

namespace {

std::vector<std::string> Ids(const GrantKind& kind) {
    std::vector<std::string> ids;
    if (!SaveManager::TryGetArray(kind.saveKey, ids))
        ids.clear();
    return ids;
}

// Writes the kind's list; a stored list that could not be read is kept aside first, under the kind's
// key followed by "Unreadable", so that it is never lost.
void Write(const GrantKind& kind, const std::vector<std::string>& ids) {
    std::vector<std::string> readable;
    std::string stored;
    if (!SaveManager::TryGetArray(kind.saveKey, readable) &&
        SaveManager::TryGetString(kind.saveKey, stored) && !stored.empty())
        SaveManager::SetString(std::string(kind.saveKey) + "Unreadable", stored);
    SaveManager::SetArray(kind.saveKey, ids);
}

} // namespace

bool GrantRecord::WasGranted(const GrantKey& key) {
    if (key.id.empty())
        return false;
    const std::vector<std::string> ids = Ids(key.kind);
    return std::find(ids.begin(), ids.end(), key.id) != ids.end();
}

bool GrantRecord::RefuseIfGranted(const GrantKey& key) {
    if (!WasGranted(key))
        return false;
    Log::Warning("The grant \"" + key.id + "\" (" + key.kind.saveKey +
                 ") was paid already; it is not paid again.");
    return true;
}

bool GrantRecord::TryRecord(const GrantKey& key) {
    if (key.id.empty())
        return true;
    if (RefuseIfGranted(key))
        return false;
    std::vector<std::string> ids = Ids(key.kind);
    ids.push_back(key.id);
    if (ids.size() > key.kind.kept)
        ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(key.kind.kept));
    Write(key.kind, ids);
    return true;
}

void GrantRecord::Forget(const GrantKey& key) {
    ForgetWhere(key.kind, [&key](const std::string& id) { return id == key.id; });
}

void GrantRecord::ForgetWhere(const GrantKind& kind,
                              const std::function<bool(const std::string&)>& forgotten) {
    std::vector<std::string> ids = Ids(kind);
    if (std::erase_if(ids, forgotten) == 0)
        return;
    Write(kind, ids);
}

} // namespace Quorvanel::Common
