/*
 * Keeps idle scene objects for reuse. SceneObjectPools holds weak references to them, while the
 * objects sit in a hierarchy of a global holder, a level per pooled type and a level per pool.
 * Entering a pool reparents and deactivates an object; leaving it detaches and activates it.
 * Requests by resource path use the path as the pool name and instantiate the resource when the
 * pool has no live object to give.
 */
#include "framework/tools/EnginePoolsManager.h"

#include "framework/tools/StringExtension.h"

namespace Quorvanel::Common {
namespace {

Engine::SceneObject& ChildOrCreate(Engine::SceneObject& parent, const std::string& name) {
    for (auto* child : parent.Children()) {
        // A child that is being destroyed does not count as a match, so a new level can be created
        // under the same name beside it.
        if (child->Name() == name && !child->IsDestroying()) {
            return *child;
        }
    }
    return *Engine::SceneObject::Create(name, &parent);
}

} // namespace

Engine::SceneObject& EnginePoolsManager::GlobalPool() {
    // The reference is weak, so a holder that was destroyed is noticed here and replaced on the
    // next call.
    static Engine::WeakRef<Engine::SceneObject> holder;
    if (auto* live = holder.Get(); IsLive(live)) {
        return *live;
    }
    auto* created = Engine::SceneObject::Create(GlobalPoolName);
    created->DontDestroyOnLoad();
    created->SetActive(false);
    holder = created;
    return *created;
}

Engine::SceneObject& EnginePoolsManager::GetPool(std::string_view pooledTypeName,
                                                 std::optional<std::string_view> customPoolName) {
    auto& typeLevel = ChildOrCreate(GlobalPool(), std::string(pooledTypeName));
    // This text only names the level in the hierarchy. SceneObjectPools is given the pool name
    // uncut, so entries are not looked up by this label.
    const std::string poolLevel =
        customPoolName ? "[CustomPool] " + StringExtension::StringAfterLast(*customPoolName, "/")
                       : "[MainPool]";
    return ChildOrCreate(typeLevel, poolLevel);
}

void EnginePoolsManager::OnEnterInPool(std::string_view pooledTypeName, Engine::SceneObject& object,
                                       std::optional<std::string_view> customPoolName) {
    object.SetParent(&GetPool(pooledTypeName, customPoolName), false);
    object.SetActive(false);
}

void EnginePoolsManager::OnExitPool(const Engine::WeakRef<Engine::SceneObject>& object) {
    // A weak reference can outlive its object, so this is checked before the object is touched.
    if (!IsLive(object.Get())) {
        throw Engine::MissingReferenceException();
    }
    // Detaches with world position kept, and activates the object only once it is out of the
    // inactive holder.
    object->SetParent(nullptr, true);
    object->SetActive(true);
}

void EnginePoolsManager::WarnDestroyedEntry(std::string_view operation, const std::exception& error) {
    Log::Warning("Error happened why trying to execute " + std::string(operation) + " : \n" + error.what());
}

bool EnginePoolsManager::HasSceneObjectInCustomPool(std::string_view poolName) {
    return SceneObjectPools::HasInstanceInCustomPool(poolName);
}

void EnginePoolsManager::AddSceneObjectInCustomPool(Engine::SceneObject* object, std::string_view poolName) {
    // A null or dead object is ignored without a message.
    if (!IsLive(object)) {
        return;
    }
    // The object is moved and deactivated before it is registered, and both calls must get the
    // same pool name so that its place in the hierarchy matches its entry.
    OnEnterInPool(SceneObjectTypeName, *object, poolName);
    SceneObjectPools::AddObjectInCustomPool(Engine::WeakRef<Engine::SceneObject>(object), poolName);
}

void EnginePoolsManager::ReserveNSceneObjectInPool(int n, const ObjectTemplate& objectTemplate,
                                                   std::string_view customPoolName) {
    auto& pool = SceneObjectPools::GetCustomPool(customPoolName);
    // Only the shortfall is created: with n = 5 and 3 objects pooled, two copies are made, and
    // with 5 or more none.
    while (pool.GetNPooledObjects() < n) {
        auto* copy = objectTemplate.Instantiate(nullptr);
        pool.AddObject(Engine::WeakRef<Engine::SceneObject>(copy));
        OnEnterInPool(SceneObjectTypeName, *copy, customPoolName);
    }
}

void EnginePoolsManager::ReserveNSceneObjectInPool(int n, std::string_view pathToResource,
                                                   std::string_view customPoolName) {
    ReserveNSceneObjectInPool(n, *ResourcesManager<ObjectTemplate>::GetOrLoad(pathToResource),
                              customPoolName);
}

void EnginePoolsManager::ReserveNSceneObjectInPool(int n, std::string_view pathToResource) {
    // The path doubles as the pool name, which is the name GetSceneObjectInstanceOrInstantiate
    // looks under, so objects reserved here are found by that path.
    ReserveNSceneObjectInPool(n, pathToResource, pathToResource);
}

Engine::SceneObject* EnginePoolsManager::GetSceneObjectInstanceFromCustomPool(std::string_view poolName) {
    const auto entry = SceneObjectPools::GetInstanceFromCustomPool(poolName);
    // For an entry without a live object the pool name is used as a resource path, so a pool named
    // otherwise depends on holding live entries. The new copy was never pooled and skips
    // OnExitPool.
    if (!IsLive(entry.Get())) {
        Log::Info("Force instanciation for " + std::string(poolName) + " because null");
        return ResourcesManager<ObjectTemplate>::GetOrLoad(poolName)->Instantiate(nullptr);
    }
    OnExitPool(entry);
    return entry.Get();
}

Engine::SceneObject* EnginePoolsManager::GetSceneObjectInstanceOrInstantiate(
    std::string_view pathToResource) {
    // The first round normally returns, since a dead entry makes the call instantiate the resource
    // itself. Only a MissingReferenceException leads to another round, and the line after the loop
    // serves a pool without entries.
    while (SceneObjectPools::HasInstanceInCustomPool(pathToResource)) {
        try {
            return GetSceneObjectInstanceFromCustomPool(pathToResource);
        } catch (const Engine::MissingReferenceException& destroyed) {
            WarnDestroyedEntry("GetSceneObjectInstanceOrInstantiate", destroyed);
        }
    }
    return ResourcesManager<ObjectTemplate>::GetOrLoad(pathToResource)->Instantiate(nullptr);
}

Engine::SceneObject* EnginePoolsManager::GetSceneObjectInstanceOrInstantiate(std::string_view pathToResource,
                                                                             Engine::SceneObject* parent,
                                                                             bool worldPositionStay) {
    while (SceneObjectPools::HasInstanceInCustomPool(pathToResource)) {
        try {
            auto* taken = GetSceneObjectInstanceFromCustomPool(pathToResource);
            // OnExitPool has already detached and activated the object, so it is active at the top
            // level for a moment before it gets its parent. An object instantiated by the fallback
            // is parented here too.
            taken->SetParent(parent, worldPositionStay);
            return taken;
        } catch (const Engine::MissingReferenceException& destroyed) {
            WarnDestroyedEntry("GetSceneObjectInstanceOrInstantiate", destroyed);
        }
    }
    return ResourcesManager<ObjectTemplate>::GetOrLoad(pathToResource)
        ->Instantiate(parent, worldPositionStay);
}

void EnginePoolsManager::ClearSceneObjectsPool() {
    DestroyAllSceneObjects(SceneObjectPools::GetAllInstances());
}

void EnginePoolsManager::ClearSceneObjectsCustomPool(std::string_view poolName) {
    DestroyAllSceneObjects(SceneObjectPools::GetAllInstancesFromCustomPool(poolName));
}

void EnginePoolsManager::DestroyAllSceneObjects(
    const std::vector<Engine::WeakRef<Engine::SceneObject>>& objects) {
    // Goes from the last entry to the first and skips references whose object is already gone.
    for (auto entry = objects.rbegin(); entry != objects.rend(); ++entry) {
        if (auto* object = entry->Get()) {
            Engine::SceneObject::Destroy(object);
        }
    }
}

} // namespace Quorvanel::Common
