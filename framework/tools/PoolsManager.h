#pragma once

#include "framework/tools/Pool.h"
#include "framework/tools/TypeNames.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
template <class T>
class WeakRef;
}

namespace Quorvanel::Common {

// The name of the pooled type: a weak handle pools the type it points to.
template <typename T>
struct PooledTypeName {
    static std::string Get() { return ShortTypeName<T>(); }
};

template <typename T>
struct PooledTypeName<Engine::WeakRef<T>> {
    static std::string Get() { return ShortTypeName<T>(); }
};

// Every PoolsManager registers here, so that tests can start from empty pools.
class PoolsManagers {
public:
    static void ResetAllForTests();
    static void Register(std::function<void()> reset);

private:
    static std::vector<std::function<void()>>& Registered();
};

// Per type: one main pool, named after the type, and custom pools created on first request by name.
template <typename T>
class PoolsManager {
public:
    static Pool<T>& MainPool() { return State().mainPool; }

    static Pool<T>& GetCustomPool(std::string_view name) {
        auto& pools = State().namesToCustomPools;
        auto found = pools.find(name);
        if (found == pools.end()) {
            found = pools.emplace(std::string(name), std::make_unique<Pool<T>>(std::string(name))).first;
        }
        return *found->second;
    }

    static bool IsMainPool(const Pool<T>& pool) { return &pool == &MainPool(); }

    static void AddObjectInPool(const T& object) { MainPool().AddObject(object); }
    static int GetNPooledInstance() { return MainPool().GetNPooledObjects(); }
    static bool HasInstance() { return MainPool().HasInstance(); }
    static T GetInstance() { return MainPool().GetInstance(); }
    static std::vector<T> GetAllInstances() { return MainPool().GetAllInstances(); }

    static void AddObjectInCustomPool(const T& object, std::string_view name) {
        GetCustomPool(name).AddObject(object);
    }
    static int GetNPooledInstanceInCustomPool(std::string_view name) {
        return GetCustomPool(name).GetNPooledObjects();
    }
    static bool HasInstanceInCustomPool(std::string_view name) { return GetCustomPool(name).HasInstance(); }
    static T GetInstanceFromCustomPool(std::string_view name) { return GetCustomPool(name).GetInstance(); }
    static std::vector<T> GetAllInstancesFromCustomPool(std::string_view name) {
        return GetCustomPool(name).GetAllInstances();
    }

private:
    struct Pools {
        Pool<T> mainPool{PooledTypeName<T>::Get()};
        // Pools are held by pointer so that references handed out stay valid as names are added.
        std::map<std::string, std::unique_ptr<Pool<T>>, std::less<>> namesToCustomPools;
    };

    static Pools& State() {
        static Pools& pools = []() -> Pools& {
            static Pools created;
            PoolsManagers::Register([] {
                created.mainPool.GetAllInstances();
                for (auto& [name, pool] : created.namesToCustomPools) {
                    pool->GetAllInstances();
                }
            });
            return created;
        }();
        return pools;
    }
};

} // namespace Quorvanel::Common
