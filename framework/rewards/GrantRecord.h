#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace Quorvanel::Common {

// One kind of cause whose grants are recorded: the save key of its list and how many of its latest
// keys the list keeps. Each owner of a cause declares its kind beside the grant.
struct GrantKind {
    const char* saveKey;
    std::size_t kept;
};

// The cause of one grant: its kind and its identity within the kind (a transaction id, an ended
// league group, a tournament and its round, a level ...).
struct GrantKey {
    GrantKind kind;
    std::string id;
};

// The causes already paid, kept in the save store beside what they paid: each kind's ids are one JSON
// list of texts under the kind's save key, oldest first, trimmed to the latest `kept`. A key is written
// to the store in the same step as its rewards, so the store's next save holds both or neither. A stored
// list that cannot be read counts as empty (it is logged by the store); the next record keeps its text
// under the kind's key followed by "Unreadable" and starts a new list. Main thread only.
class GrantRecord {
public:
    // An empty id is never recorded, so it reads as not granted.
    static bool WasGranted(const GrantKey& key);
    // WasGranted, with a warning naming the key when it was: for a path that checks before it grants.
    static bool RefuseIfGranted(const GrantKey& key);
    // Records the key; false, with a warning naming the key, when it was recorded already (nothing is
    // written then). An empty id records nothing and answers true.
    static bool TryRecord(const GrantKey& key);
    // Takes the key out of its list (a tester tool replaying a grant); nothing when absent.
    static void Forget(const GrantKey& key);
    // Takes out every id of the kind that `forgotten` names, in one read and one write of its list.
    static void ForgetWhere(const GrantKind& kind, const std::function<bool(const std::string&)>& forgotten);
};

} // namespace Quorvanel::Common
