/*
 * Keeps two records of a parked object in step: its weak handle in PoolsManager and its place in
 * the scene. For components, parking calls OnEnterInPool for the owning scene object and stores a
 * WeakRef. Retrieval takes a WeakRef from the pool and passes it to Unpark, which checks it before
 * calling OnExitPool. The reserve functions fill a pool ahead of need with copies of a template,
 * and the get-or-instantiate functions fall back to such a copy when the pool has nothing usable.
 * Scene objects have a parallel set of functions working on handles to the object itself.
 */
#pragma once

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "framework/tools/Log.h"
#include "framework/tools/ObjectTemplate.h"
#include "framework/tools/PoolsManager.h"
#include "framework/tools/ResourcesManager.h"
#include "framework/tools/ResourcesTools.h"
#include "framework/tools/TypeNames.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvanel::Common {

// The scene side of the pools: a parked object is deactivated and moved under the hidden
// "GlobalPool" holder (GlobalPool / <type> / "[MainPool]" or "[CustomPool] <last path segment>"),
// and taken out again before anything new is built from its template. Pools hold weak handles, so
// an object destroyed while parked is noticed instead of being handed out. Main thread only.
class EnginePoolsManager {
public:
    static constexpr const char* GlobalPoolName = "GlobalPool";
    static constexpr const char* SceneObjectTypeName = "SceneObject";

    // Each T has its own pools, and AddComponentInPool deduces T from the static type of the
    // pointer. A derived component passed as a pointer to its base is therefore stored in the base
    // type's pool, where GetComponentInstance for the derived type does not look.
    template <class T>
    using ComponentPool = Pool<Engine::WeakRef<T>>;
    using SceneObjectPool = Pool<Engine::WeakRef<Engine::SceneObject>>;
    using SceneObjectPools = PoolsManager<Engine::WeakRef<Engine::SceneObject>>;

    // The holder of every parked object: inactive and kept across scenes; made again when gone.
    static Engine::SceneObject& GlobalPool();
    // A customPoolName of nullopt stands for the main pool; the component functions pass a name
    // only for custom pools.
    static Engine::SceneObject& GetPool(std::string_view pooledTypeName,
                                        std::optional<std::string_view> customPoolName);
    static void OnEnterInPool(std::string_view pooledTypeName, Engine::SceneObject& object,
                              std::optional<std::string_view> customPoolName);
    // Throws Engine::MissingReferenceException for a destroyed object.
    static void OnExitPool(const Engine::WeakRef<Engine::SceneObject>& object);

    // --- Component pools ---------------------------------------------------------------------

    template <class T>
    static void AddComponentInPool(T* component) {
        // A null component, or one destroyed or being destroyed (itself or its owner), is ignored
        // without an error. The whole owner is parked, not just the component, and the handle is
        // stored only after the scene side has succeeded.
        if (IsLive(component)) {
            OnEnterInPool(ShortTypeName<T>(), component->Owner(), std::nullopt);
            PoolsManager<Engine::WeakRef<T>>::AddObjectInPool(Engine::WeakRef<T>(component));
        }
    }

    template <class T>
    static void AddComponentInCustomPool(T* component, std::string_view poolName) {
        if (IsLive(component)) {
            // The same poolName goes to the scene holder and to the handle's pool, so both sides
            // agree on where the object is parked.
            OnEnterInPool(ShortTypeName<T>(), component->Owner(), poolName);
            PoolsManager<Engine::WeakRef<T>>::AddObjectInCustomPool(Engine::WeakRef<T>(component), poolName);
        }
    }

    template <class T>
    static bool HasComponentInstance() {
        // True does not promise a usable component: an entry may have been destroyed while parked,
        // and GetComponentInstance then throws for it.
        return PoolsManager<Engine::WeakRef<T>>::HasInstance();
    }
    template <class T>
    static bool HasComponentInstanceInCustomPool(std::string_view poolName) {
        return PoolsManager<Engine::WeakRef<T>>::HasInstanceInCustomPool(poolName);
    }

    template <class T>
    static T* GetComponentInstance() {
        // There is no fallback here: a destroyed entry reaches the caller as
        // Engine::MissingReferenceException. GetComponentInstanceOrInstantiate is the variant that
        // skips such entries.
        return Unpark(PoolsManager<Engine::WeakRef<T>>::GetInstance());
    }
    template <class T>
    static T* GetComponentInstanceFromCustomPool(std::string_view poolName) {
        return Unpark(PoolsManager<Engine::WeakRef<T>>::GetInstanceFromCustomPool(poolName));
    }

    // The oldest live component of the custom pool named by the path, else a new copy of the
    // template at that path (not registered with any pool).
    template <class T>
    static T* GetComponentInstanceOrInstantiate(std::string_view pathToResource) {
        using Pools = PoolsManager<Engine::WeakRef<T>>;
        // Each pass takes one entry, and a dead one costs a warning rather than a failure. With
        // two destroyed entries ahead of a live one, the loop warns twice and returns the third.
        // The loop relies on GetInstanceFromCustomPool removing what it returns; otherwise a
        // destroyed entry would be met again and again.
        while (Pools::HasInstanceInCustomPool(pathToResource)) {
            try {
                return Unpark(Pools::GetInstanceFromCustomPool(pathToResource));
            } catch (const Engine::MissingReferenceException& destroyed) {
                WarnDestroyedEntry("GetComponentInstanceOrInstantiate", destroyed);
            }
        }
        // Reached once the pool has run out, so the template is not requested while a live entry
        // can be served. The null parent means the copy is not placed under a parent by this call.
        return InstantiateComponent<T>(*ResourcesManager<ObjectTemplate>::GetOrLoad(pathToResource), nullptr);
    }

    template <class T>
    static void ReserveNComponentInPool(int n, const ObjectTemplate& componentTemplate,
                                        ComponentPool<T>& pool) {
        using Pools = PoolsManager<Engine::WeakRef<T>>;
        // OnEnterInPool needs to know which holder to use, and the main pool is expressed there as
        // nullopt rather than by its name.
        const std::optional<std::string_view> custom =
            Pools::IsMainPool(pool) ? std::nullopt : std::optional<std::string_view>(pool.Name());
        // n is the size to reach, not the number to add: a pool holding 3 with n = 5 gets 2
        // copies, and one already holding 5 or more gets none.
        while (pool.GetNPooledObjects() < n) {
            auto* copy = InstantiateComponent<T>(componentTemplate, nullptr);
            pool.AddObject(Engine::WeakRef<T>(copy));
            OnEnterInPool(ShortTypeName<T>(), copy->Owner(), custom);
        }
    }

    template <class T>
    static void ReserveNComponentInMainPool(int n, std::string_view pathToResource) {
        // The template is fetched before the pool is counted, so GetOrLoad runs even when the pool
        // is already full enough.
        ReserveNComponentInPool<T>(n, *ResourcesManager<ObjectTemplate>::GetOrLoad(pathToResource),
                                   PoolsManager<Engine::WeakRef<T>>::MainPool());
    }
    template <class T>
    static void ReserveNComponentInCustomPool(int n, std::string_view pathToResource) {
        // Using the path as the pool name is what lets GetComponentInstanceOrInstantiate find
        // these copies, since it looks in the custom pool named by the path it is given.
        ReserveNComponentInCustomPool<T>(n, pathToResource, pathToResource);
    }
    template <class T>
    static void ReserveNComponentInCustomPool(int n, std::string_view pathToResource,
                                              std::string_view customPoolName) {
        // Copies reserved under a name other than the path must be fetched by that name with
        // GetComponentInstanceFromCustomPool.
        ReserveNComponentInPool<T>(n, *ResourcesManager<ObjectTemplate>::GetOrLoad(pathToResource),
                                   PoolsManager<Engine::WeakRef<T>>::GetCustomPool(customPoolName));
    }

    template <class T>
    static void ClearComponentsPool() {
        DestroyAllSceneObjectsFromComponents(PoolsManager<Engine::WeakRef<T>>::GetAllInstances());
    }
    template <class T>
    static void ClearComponentsCustomPool(std::string_view poolName) {
        DestroyAllSceneObjectsFromComponents(
            PoolsManager<Engine::WeakRef<T>>::GetAllInstancesFromCustomPool(poolName));
    }

    // From the last item to the first; entries already destroyed are skipped.
    template <class T>
    static void DestroyAllSceneObjectsFromComponents(const std::vector<Engine::WeakRef<T>>& components) {
        for (auto entry = components.rbegin(); entry != components.rend(); ++entry) {
            // The handle is resolved at its own turn, not up front, so an entry that is gone by
            // then as a result of an earlier step is passed over.
            if (auto* component = entry->Get()) {
                Engine::SceneObject::Destroy(&component->Owner());
            }
        }
    }

    // --- Scene-object pools ------------------------------------------------------------------

    static bool HasSceneObjectInCustomPool(std::string_view poolName);
    static void AddSceneObjectInCustomPool(Engine::SceneObject* object, std::string_view poolName);
    static void ReserveNSceneObjectInPool(int n, const ObjectTemplate& objectTemplate,
                                          std::string_view customPoolName);
    static void ReserveNSceneObjectInPool(int n, std::string_view pathToResource,
                                          std::string_view customPoolName);
    static void ReserveNSceneObjectInPool(int n, std::string_view pathToResource);
    // The oldest parked object; one destroyed meanwhile is replaced by a new copy of the template
    // at the resource path poolName.
    static Engine::SceneObject* GetSceneObjectInstanceFromCustomPool(std::string_view poolName);
    static Engine::SceneObject* GetSceneObjectInstanceOrInstantiate(std::string_view pathToResource);
    static Engine::SceneObject* GetSceneObjectInstanceOrInstantiate(std::string_view pathToResource,
                                                                    Engine::SceneObject* parent,
                                                                    bool worldPositionStay);
    static void ClearSceneObjectsPool();
    static void ClearSceneObjectsCustomPool(std::string_view poolName);
    static void DestroyAllSceneObjects(const std::vector<Engine::WeakRef<Engine::SceneObject>>& objects);

private:
    static bool IsLive(const Engine::SceneObject* object) {
        // An object in the middle of destruction counts as dead too, so it is neither parked nor
        // handed out.
        return object != nullptr && !object->IsDestroyed() && !object->IsDestroying();
    }
    static bool IsLive(const Engine::Component* component) {
        // The order matters: Owner() is called only once the component is known to be non-null and
        // not destroyed. The owner is checked as well because it is the object that gets moved.
        return component != nullptr && !component->IsDestroyed() && !component->IsDestroying() &&
               IsLive(&component->Owner());
    }

    // Throws Engine::MissingReferenceException when the component or its object is gone.
    template <class T>
    static T* Unpark(const Engine::WeakRef<T>& entry) {
        T* component = entry.Get();
        // The check comes before Owner() is used, since Get() may give null. On failure OnExitPool
        // is not called and the exception tells the caller the entry is unusable.
        if (!IsLive(component)) {
            throw Engine::MissingReferenceException();
        }
        OnExitPool(Engine::WeakRef<Engine::SceneObject>(&component->Owner()));
        return component;
    }

    template <class T>
    static T* InstantiateComponent(const ObjectTemplate& componentTemplate, Engine::SceneObject* parent) {
        // Checking the template first makes a missing component fail before a copy is added to the
        // scene. The message names the template's path.
        ResourcesTools::ThrowNoComponentOnPrefabIfNull<T>(componentTemplate.GetComponent<T>(),
                                                          componentTemplate.Path());
        auto* copy = componentTemplate.Instantiate(parent);
        T* component = copy->GetComponent<T>();
        // The copy is checked separately, so callers can dereference the returned pointer without
        // a null test.
        ResourcesTools::ThrowNoComponentOnPrefabIfNull<T>(component, componentTemplate.Path());
        return component;
    }

    static void WarnDestroyedEntry(std::string_view operation, const std::exception& error);
};

} // namespace Quorvanel::Common
