#pragma once

#include "engine/core/Exceptions.h"
#include "engine/resources/Resources.h"
#include "framework/tools/ObjectTemplate.h"
#include "framework/tools/TypeNames.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvanel::Common {

// How an asset of type T is found by resource path: settings assets through the engine's
// resources, object templates through their registered builders. Null when missing.
template <typename T>
struct ResourceLoader {
    static std::shared_ptr<const T> Load(std::string_view path) { return Engine::Resources::Load<T>(path); }
};

template <>
struct ResourceLoader<ObjectTemplate> {
    static std::shared_ptr<const ObjectTemplate> Load(std::string_view path) {
        return ObjectTemplate::Exists(path) ? std::make_shared<const ObjectTemplate>(std::string(path))
                                            : nullptr;
    }
};

// The companion of every per-type cache: empties them all at once.
class ResourcesManagers {
public:
    // Walks the caches from the last registered to the first.
    static void ClearCache();
    // Called by each per-type cache when it is created.
    static void Register(std::function<void()> clearCache);

private:
    static std::vector<std::function<void()>>& Registered();
};

// A per-type cache of loaded assets by resource path.
template <typename T>
class ResourcesManager {
public:
    // A missing asset throws (and is not cached, so the next call tries again).
    static std::shared_ptr<const T> GetOrLoad(std::string_view path) {
        auto& cache = PathsToObject();
        if (const auto found = cache.find(path); found != cache.end()) {
            return found->second;
        }
        auto loaded = ResourceLoader<T>::Load(path);
        if (!loaded) {
            throw Engine::Exception("Object " + ShortTypeName<T>() + " not found on path \"" +
                                    std::string(path) + "\"");
        }
        cache.emplace(std::string(path), loaded);
        return loaded;
    }

    static void ClearCache() { PathsToObject().clear(); }

private:
    using Cache = std::map<std::string, std::shared_ptr<const T>, std::less<>>;

    static Cache& PathsToObject() {
        static Cache& cache = []() -> Cache& {
            static Cache created;
            ResourcesManagers::Register([] { created.clear(); });
            return created;
        }();
        return cache;
    }
};

} // namespace Quorvanel::Common
