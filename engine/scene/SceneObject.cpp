/*
 * Maintains the object tree: each parent owns its children, Scene owns the roots, and parent_ is a
 * plain pointer back up. Creating, moving and reordering go through Scene::SiblingsOf, which picks
 * the owning list. When an object's effective activity changes, the change is passed down the tree
 * to the components, which run their own hooks. Children() and Components() return copies of the
 * pointer lists, so hooks may add or remove entries during a loop, with a FreeHold keeping removed
 * ones in memory.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine {
namespace {

// Hands the owner to the Component constructor, which takes no parameter for it.
SceneObject* constructingOwner = nullptr;

glm::vec3 SafeDivide(const glm::vec3& value, const glm::vec3& by) {
    glm::vec3 result;
    for (int i = 0; i < 3; ++i) {
        // A zero divisor leaves the value as it is: (2, 3, 4) by (2, 0, 1) gives (1, 3, 4).
        result[i] = by[i] == 0.0f ? value[i] : value[i] / by[i];
    }
    return result;
}

} // namespace

void Detail::SetConstructingOwner(SceneObject* owner) { constructingOwner = owner; }

SceneObject* SceneObject::TakeConstructingOwner() { return std::exchange(constructingOwner, nullptr); }

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    if (parent != nullptr && parent->IsDestroyed()) {
        throw MissingReferenceException(
            "The parent object has been destroyed. Action: create the object under a live parent");
    }
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    SceneObject* raw = object.get();
    // Must be set before SiblingsOf, which reads it to choose between the parent's children and
    // the roots.
    raw->parent_ = parent;
    Scene::Instance().SiblingsOf(*raw).push_back(std::move(object));
    return raw;
}

void SceneObject::Destroy(SceneObject* object) {
    if (object != nullptr && !object->IsDestroyed()) {
        Scene::Instance().DeferDestroy(object);
    }
}

void SceneObject::DestroyImmediate(SceneObject* object) {
    if (object != nullptr && !object->IsDestroyed()) {
        Scene::Instance().DestroyObjectNow(object);
    }
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
        if (!object->activeSelf_) {
            return false;
        }
    }
    return !IsDestroyed();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) {
        return;
    }
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    // Under an inactive ancestor the flag changes but the effective state does not, so no hooks
    // run.
    if (wasActive != ActiveInHierarchy()) {
        OnHierarchyActivationChanged();
    }
}

void SceneObject::OnHierarchyActivationChanged() {
    const Scene::FreeHold hold;
    const bool active = ActiveInHierarchy();
    for (Component* component : Components()) {
        if (active) {
            component->AwakeIfActive();
        }
        // AwakeIfActive returns early for a component that is already awake, so its OnEnable comes
        // from this call; on deactivation this is what runs OnDisable.
        component->RefreshActiveState();
    }
    for (SceneObject* child : Children()) {
        // A child switched off by its own flag was inactive before and stays so, and its whole
        // subtree is skipped.
        if (child->activeSelf_) {
            child->OnHierarchyActivationChanged();
        }
    }
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    // The walk starts at the parent, so an object is not its own child; SetParent tests that case
    // separately.
    for (const SceneObject* object = parent_; object != nullptr; object = object->parent_) {
        if (object == ancestor) {
            return true;
        }
    }
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_ || IsDestroyed()) {
        return;
    }
    if (parent == this || (parent != nullptr && parent->IsChildOf(this))) {
        throw InvalidOperationException("An object cannot become a child of itself or of its descendants");
    }
    // World values depend on the chain of parents, so they are read before the object moves.
    const glm::vec3 position = transform_.Position();
    const glm::quat rotation = transform_.Rotation();
    const glm::vec3 scale = transform_.LossyScale();
    const bool wasActive = ActiveInHierarchy();

    auto& scene = Scene::Instance();
    // Detach finds the list through the old parent_, so it must run before parent_ changes;
    // meanwhile owned keeps the object alive.
    auto owned = scene.Detach(*this);
    parent_ = parent;
    scene.SiblingsOf(*this).push_back(std::move(owned));

    if (worldPositionStays) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        const glm::vec3 parentScale = parent != nullptr ? parent->transform_.LossyScale() : glm::vec3(1.0f);
        // Local scale is world scale over the new parent's: 6 under a parent of scale 2 becomes 3.
        transform_.SetLocalScale(SafeDivide(scale, parentScale));
    }
    if (wasActive != ActiveInHierarchy()) {
        OnHierarchyActivationChanged();
    }
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> children;
    children.reserve(children_.size());
    for (const auto& child : children_) {
        children.push_back(child.get());
    }
    return children;
}

SceneObject* SceneObject::GetChild(std::size_t index) const {
    if (index >= children_.size()) {
        throw ArgumentOutOfRangeException("Child index out of range.");
    }
    return children_[index].get();
}

// Descends one name per level and follows only the first match: if two children are called "A",
// "A/B" looks for "B" in the first one alone. An empty path gives nullptr, and a trailing slash is
// ignored, so "A/" finds "A".
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current != nullptr) {
        const auto slash = path.find('/');
        const auto name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == name) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<SceneObject*>(current);
}

std::size_t SceneObject::SiblingIndex() const {
    const auto& siblings = Scene::Instance().SiblingsOf(*this);
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    // Also the answer for an object no longer in its list, so 0 does not prove that it is the
    // first sibling.
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = Scene::Instance().SiblingsOf(*this);
    const std::size_t from = SiblingIndex();
    // The index is the final position, counted after removal: moving A to 2 in A, B, C leaves B, C
    // and then gives B, C, A. Larger values are clamped to the last place.
    const std::size_t to = std::min(index, siblings.size() - 1);
    auto owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(owned));
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(Scene::Instance().SiblingsOf(*this).size() - 1); }

std::string SceneObject::HierarchyPath() const {
    return parent_ != nullptr ? parent_->HierarchyPath() + "/" + name_ : name_;
}

void SceneObject::DontDestroyOnLoad() {
    SceneObject* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    // A scene change checks this flag on roots only, so marking the root keeps the entire tree,
    // not just this object.
    root->keptAcrossScenes_ = true;
}

CancellationToken SceneObject::AliveToken() {
    if (!alive_) {
        alive_.emplace();
        // The source is created on first request, which may come after destruction; the token is
        // then already cancelled.
        if (IsDestroyed()) {
            alive_->Cancel();
        }
    }
    return alive_->Token();
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> components;
    components.reserve(components_.size());
    for (const auto& component : components_) {
        components.push_back(component.get());
    }
    return components;
}

bool SceneObject::SendMessage(const std::string& name, const std::any& argument) {
    const Scene::FreeHold hold;
    bool handled = false;
    for (Component* component : Components()) {
        if (!component->IsDestroyed()) {
            // OnMessage stands left of the ||, so every live component gets the message even after
            // one has handled it. If one throws, handled keeps its earlier value.
            Scene::InvokeHook(*component,
                              [&](Component& c) { handled = c.OnMessage(name, argument) || handled; });
        }
    }
    return handled;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    if (IsDestroyed()) {
        throw MissingReferenceException(
            "The object has been destroyed but you are still trying to access it.");
    }
    Component* raw = component.get();
    components_.push_back(std::move(component));
    // Runs after the component is stored, so Awake can already find it on its owner. On an
    // inactive object this does nothing, and Awake waits for activation.
    raw->AwakeIfActive();
}

std::unique_ptr<Component> SceneObject::DetachComponent(Component* component) {
    const auto found = std::find_if(components_.begin(), components_.end(),
                                    [&](const auto& c) { return c.get() == component; });
    if (found == components_.end()) {
        // Reached when a nested destruction has already taken the component; the caller then has
        // nothing to bury.
        return nullptr;
    }
    auto owned = std::move(*found);
    components_.erase(found);
    return owned;
}

} // namespace Engine
