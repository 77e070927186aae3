#pragma once

namespace Quorvanel::Zolto {

// The local-notification manager. It is not created yet, so callers find none.
class NotifsManager {
public:
    static bool TryGetInstance(NotifsManager*& instance) {
        instance = nullptr;
        return false;
    }
};

} // namespace Quorvanel::Zolto
