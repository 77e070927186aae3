#pragma once

#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

// An object template addressed by its resource path: the builder registered with
// Engine::Resources under that path. Its prototype is one built copy kept inactive and hidden
// under the "[Templates]" holder (so none of its components' hooks run), to read what the template
// carries without instantiating it in the scene. There is one prototype per path for the whole
// process, shared by every ObjectTemplate of that path, so opening a screen a thousand times holds
// one prototype of it, not a thousand.
class ObjectTemplate {
public:
    static constexpr const char* PrototypesHolderName = "[Templates]";

    explicit ObjectTemplate(std::string path) : path_(std::move(path)) {}

    static bool Exists(std::string_view path);

    const std::string& Path() const { return path_; }

    // Built on first use of the path; built again (the old one destroyed) when another builder was
    // registered under the path since, or after a reset destroyed it.
    Engine::SceneObject& Prototype() const;

    template <class T>
    T* GetComponent() const {
        return Prototype().GetComponent<T>();
    }

    // A new copy built under parent (at the scene root without one).
    Engine::SceneObject* Instantiate(Engine::SceneObject* parent = nullptr) const;

    // A new copy built at the root, then moved under parent keeping its world placement or its
    // local one.
    Engine::SceneObject* Instantiate(Engine::SceneObject* parent, bool worldPositionStays) const;

private:
    std::string path_;
};

using ObjectTemplatePtr = std::shared_ptr<const ObjectTemplate>;

} // namespace Quorvanel::Common
