#include "engine/core/ServiceResets.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<ServiceResets::Reset> resets;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

bool ServiceResets::Register(Reset reset) {
    auto& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    if (std::find(registry.resets.begin(), registry.resets.end(), reset) == registry.resets.end()) {
        registry.resets.push_back(reset);
    }
    return true;
}

void ServiceResets::ResetAll() {
    // A copy: a reset may touch a service for the first time, which then registers.
    std::vector<Reset> resets;
    {
        auto& registry = TheRegistry();
        const std::lock_guard lock(registry.mutex);
        resets = registry.resets;
    }
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) {
        (*it)();
    }
}

} // namespace Engine
