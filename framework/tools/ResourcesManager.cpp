/*
 * Holds the clearing callbacks in a function-local static, built on first use, so a cache that
 * registers during static initialisation finds the list ready whatever the file order.
 */
#include "framework/tools/ResourcesManager.h"

namespace Quorvanel::Common {

std::vector<std::function<void()>>& ResourcesManagers::Registered() {
    static std::vector<std::function<void()>> registered;
    return registered;
}

void ResourcesManagers::Register(std::function<void()> clearCache) {
    Registered().push_back(std::move(clearCache));
}

void ResourcesManagers::ClearCache() {
    auto& registered = Registered();
    for (auto clear = registered.rbegin(); clear != registered.rend(); ++clear) {
        (*clear)();
    }
}

} // namespace Quorvanel::Common
