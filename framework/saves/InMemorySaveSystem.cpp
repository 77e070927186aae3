/*
 * Removes one key from the map and returns true even when it was missing.
 */
#include "framework/saves/InMemorySaveSystem.h"

namespace Quorvanel::Common {

bool InMemorySaveSystem::Delete(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
    return true;
}

} // namespace Quorvanel::Common
