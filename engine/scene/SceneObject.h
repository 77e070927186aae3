/*
 * Builds the scene tree from nodes that own their children and components through unique_ptr,
 * while parent_ points back without owning. AddComponent announces the node as the constructing
 * owner, builds the component and hands it to AttachComponent; the lookups then scan components_
 * with dynamic_cast. Downward searches share VisitDepthFirst, whose visitor decides when to stop,
 * and the upward search follows parent_. The Component templates at the end forward to the owning
 * node and sit here because their bodies need the complete SceneObject type.
 */
#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/scene/Component.h"
#include "engine/scene/HideFlags.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// A named node of the scene: active flag, parent, ordered children, transform and components.
// The scene owns it; destruction is deferred to the end of the frame.
class SceneObject : public Object {
public:
    ~SceneObject() override;

    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    static void Destroy(SceneObject* object);
    static void DestroyImmediate(SceneObject* object);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    bool IsDestroying() const { return pendingDestroy_; }

    SceneObject* Parent() const { return parent_; }
    // With worldPositionStays the world position, rotation and scale are kept.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    // Returns a fresh vector of non-owning pointers, so a caller can reparent or reorder children
    // while looping over the result.
    std::vector<SceneObject*> Children() const;
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject* GetChild(std::size_t index) const;
    // A direct child by name, or a path of names ("a/b/c"); nullptr when missing.
    SceneObject* FindChild(std::string_view path) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // "Root/Child/This".
    std::string HierarchyPath() const;
    bool IsChildOf(const SceneObject* ancestor) const;

    // The return type is qualified because inside the class the plain name Transform means this
    // method.
    Engine::Transform& Transform() { return transform_; }
    const Engine::Transform& Transform() const { return transform_; }

    HideFlags GetHideFlags() const { return hideFlags_; }
    void SetHideFlags(HideFlags flags) { hideFlags_ = flags; }
    // Keeps the object's root across scene changes (Scene::DestroyNonPersistentObjects).
    void DontDestroyOnLoad();
    bool IsKeptAcrossScenes() const { return keptAcrossScenes_; }

    // Cancelled when the object is destroyed.
    CancellationToken AliveToken();

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetOrAddComponent();
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    std::vector<Component*> Components() const;

    // Calls OnMessage(name, argument) on each of this object's components; returns whether one
    // handled it.
    bool SendMessage(const std::string& name, const std::any& argument = {});

    // The owner handed to a component's constructor while AddComponent builds it.
    static SceneObject* TakeConstructingOwner();

private:
    friend class Scene;
    friend class Component;

    explicit SceneObject(std::string name);
    template <class Visit>
    bool VisitDepthFirst(bool includeInactive, const Visit& visit) const;
    void AttachComponent(std::unique_ptr<Component> component);
    void OnHierarchyActivationChanged();
    std::unique_ptr<Component> DetachComponent(Component* component);

    std::string name_;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool inDestruction_ = false;
    bool keptAcrossScenes_ = false;
    HideFlags hideFlags_ = HideFlags::None;
    SceneObject* parent_ = nullptr;
    // unique_ptr keeps each child at a fixed address when the vector grows, which the child's own
    // transform_ and its children's parent_ rely on.
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Engine::Transform transform_;
    std::optional<CancellationTokenSource> alive_;
};

// Visits this object and its descendants (skipping inactive branches unless asked) until the
// visitor returns true; returns whether it did.
template <class Visit>
bool SceneObject::VisitDepthFirst(bool includeInactive, const Visit& visit) const {
    // Tested at each node, so an inactive one cuts off its whole branch; if the start itself is
    // inactive, nothing is visited.
    if (!includeInactive && !ActiveInHierarchy()) {
        return false;
    }
    // The node comes before its children: with A holding B and D, and B holding C, the order is A,
    // B, C, D. A true passes up through the recursion and ends the walk.
    if (visit(*this)) {
        return true;
    }
    // Iterates children_ directly, so a visitor must not add, remove or reorder children.
    for (const auto& child : children_) {
        if (child->VisitDepthFirst(includeInactive, visit)) {
            return true;
        }
    }
    return false;
}

namespace Detail {
void SetConstructingOwner(SceneObject* owner);
}

// The owner travels through a side slot and not through args, so a component's constructor takes
// only its own arguments and can still learn its node from TakeConstructingOwner.
template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    Detail::SetConstructingOwner(this);
    std::unique_ptr<T> component;
    // A throwing constructor must not leave this node in the slot, or a component built later
    // could pick up the wrong owner. The exception still reaches the caller and nothing is
    // attached.
    try {
        component = std::make_unique<T>(std::forward<Args>(args)...);
    } catch (...) {
        Detail::SetConstructingOwner(nullptr);
        throw;
    }
    Detail::SetConstructingOwner(nullptr);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
}

// dynamic_cast also accepts classes derived from T, so asking for a base type returns the first
// match in components_ order.
template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetOrAddComponent() {
    // A component derived from T counts as existing. When there is none, T must be constructible
    // without arguments.
    T* existing = GetComponent<T>();
    return existing != nullptr ? existing : AddComponent<T>();
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    // The visitor overwrites found at each node and stops at the first hit, so a walk without a
    // match leaves it nullptr.
    VisitDepthFirst(includeInactive, [&](const SceneObject& object) {
        found = object.GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitDepthFirst(includeInactive, [&](const SceneObject& object) {
        for (T* component : object.GetComponents<T>()) {
            found.push_back(component);
        }
        // Never stops the walk, so the matches of all visited nodes are collected.
        return false;
    });
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
        // Skips only this node, not the climb: an inactive object may still have an active
        // ancestor whose component qualifies.
        if (!includeInactive && !object->ActiveInHierarchy()) {
            continue;
        }
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

// Dereferences owner_ unchecked, as do the forwarders below, so the component must already have
// its owner.
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner_->GetComponents<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}

} // namespace Engine
