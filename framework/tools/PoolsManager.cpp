/*
 * Keeps the reset callbacks of the pool managers in a function-local static, so registering works
 * even during static initialisation, and runs them in registration order.
 */
#include "framework/tools/PoolsManager.h"

namespace Quorvanel::Common {

std::vector<std::function<void()>>& PoolsManagers::Registered() {
    static std::vector<std::function<void()>> registered;
    return registered;
}

void PoolsManagers::Register(std::function<void()> reset) { Registered().push_back(std::move(reset)); }

void PoolsManagers::ResetAllForTests() {
    for (auto& reset : Registered()) {
        reset();
    }
}

} // namespace Quorvanel::Common
