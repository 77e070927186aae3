#pragma once

#include "engine/core/Exceptions.h"
#include "engine/core/Task.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/ObjectTemplate.h"
#include "framework/tools/TypeNames.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvanel::Common {

// A settings asset type may name the editor menu its instances are created from; the missing-asset
// message points there.
template <typename T>
concept HasCreateAssetMenu = requires {
    { T::CreateAssetMenu } -> std::convertible_to<std::string_view>;
};

// The one way the framework fetches built-in assets by resource path: object templates, their
// components, settings assets and JSON text assets. An empty path means the requested type's short
// name. Every failure is an Engine::Exception whose message names the path and says what to create.
class ResourcesTools {
public:
    // The preloaded template when cached, else the registered one; never fills the cache.
    static ObjectTemplatePtr GetPrefabOrThrow(std::string_view path);
    // The same, completing on the main thread; a missing template fails the task.
    static Engine::Task<ObjectTemplatePtr> GetPrefabOrThrowAsync(std::string path);
    // Preloads a template into the cache (true once cached). A template already cached only warns;
    // a second call while the first is pending shares its task.
    static Engine::Task<bool> LoadAndCachePrefabAsync(std::string path);

    template <class T>
    static T* GetPrefabComponentOrThrow(std::string_view path = {}) {
        const std::string resolved = PathOr<T>(path);
        const ObjectTemplatePtr prefab = GetPrefabOrThrow(resolved);
        auto* component = prefab->GetComponent<T>();
        ThrowNoComponentOnPrefabIfNull<T>(component, resolved);
        return component;
    }

    template <class T>
    static Engine::Task<T*> GetPrefabComponentOrThrowAsync(std::string path = {}) {
        const std::string resolved = PathOr<T>(path);
        const ObjectTemplatePtr prefab = co_await GetPrefabOrThrowAsync(resolved);
        auto* component = prefab->GetComponent<T>();
        ThrowNoComponentOnPrefabIfNull<T>(component, resolved);
        co_return component;
    }

    // A new copy of the template at the scene root; the template must carry a T, checked before
    // anything is instantiated.
    template <class T>
    static T* CreateInstanceFromPrefabOrThrow(std::string_view path = {}) {
        return CreateInstanceFromPrefabInParentOrThrow<T>(path, nullptr);
    }

    template <class T>
    static T* CreateInstanceFromPrefabInParentOrThrow(std::string_view path, Engine::SceneObject* parent) {
        const std::string resolved = PathOr<T>(path);
        const ObjectTemplatePtr prefab = GetPrefabOrThrow(resolved);
        ThrowNoComponentOnPrefabIfNull<T>(prefab->GetComponent<T>(), resolved);
        auto* copy = prefab->Instantiate(parent);
        auto* component = copy->GetComponent<T>();
        ThrowNoComponentOnPrefabIfNull<T>(component, resolved);
        return component;
    }

    template <class T>
    static std::shared_ptr<const T> GetSOInstanceOrThrow(std::string_view path = {}) {
        const std::string resolved = PathOr<T>(path);
        auto asset = Engine::Resources::Load<T>(resolved);
        if (!asset) {
            throw Engine::Exception(MissingSettingsAssetMessage(ShortTypeName<T>(), MenuOf<T>(), resolved));
        }
        return asset;
    }

    // Every ".json" in the path is dropped before loading; the failure shows the path as given.
    template <class T>
    static T GetJsonOrThrow(std::string_view path) {
        const auto json = ParseJsonOrThrow(path);
        try {
            return json.template get<T>();
        } catch (const nlohmann::json::exception& error) {
            throw Engine::FormatException("The JSON file at path \"" + std::string(path) +
                                          "\" does not fit " + ShortTypeName<T>() + ": " + error.what());
        }
    }

    template <class T>
    static std::vector<T> GetJsonArrayOrThrow(std::string_view path) {
        return GetJsonOrThrow<std::vector<T>>(path);
    }

    template <class T>
    static void ThrowNoComponentOnPrefabIfNull(const T* component, std::string_view path) {
        if (component == nullptr) {
            throw Engine::Exception(MissingComponentMessage(path, ShortTypeName<T>()));
        }
    }

    static std::string MissingTemplateMessage(std::string_view path);
    static std::string MissingComponentMessage(std::string_view path, std::string_view typeName);
    static std::string MissingSettingsAssetMessage(std::string_view typeName, std::string_view menu,
                                                   std::string_view path);
    static std::string MissingJsonMessage(std::string_view path);

    // Forgets the preloaded templates (tests).
    static void ResetForTests();

private:
    template <class T>
    static std::string PathOr(std::string_view path) {
        return path.empty() ? ShortTypeName<T>() : std::string(path);
    }

    template <class T>
    static std::string_view MenuOf() {
        if constexpr (HasCreateAssetMenu<T>) {
            return T::CreateAssetMenu;
        } else {
            return "<!> Menu not found <!>";
        }
    }

    static nlohmann::json ParseJsonOrThrow(std::string_view path);
    static Engine::Task<bool> PreloadTemplate(std::string path);
};

} // namespace Quorvanel::Common
