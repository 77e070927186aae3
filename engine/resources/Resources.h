#pragma once

#include "engine/core/Exceptions.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

class SceneObject;

// One JSON file found by a folder load.
struct JsonResource {
    std::string path; // resource path, "Bots/SmartPlayingBot"
    std::string name; // file name without extension, "SmartPlayingBot"
    nlohmann::json json;
};

// Built-in assets by resource path: paths are relative to <assets>/Resources, with '/' and no
// extension ("Bots/SmartPlayingBot"). Settings assets are JSON files parsed into C++ structs with
// from_json and cached; templates are builder functions registered under a path. Main thread only.
class Resources {
public:
    using TemplateBuilder = std::function<SceneObject*(SceneObject* parent)>;

    // ZOLTO_ASSETS_DIR when set, else <executable dir>/../assets; SetRoot overrides it (and
    // empties the cache).
    static std::filesystem::path Root();
    static void SetRoot(const std::filesystem::path& root);
    static void ResetRoot();
    static std::filesystem::path ResourcesFolder() { return Root() / "Resources"; }

    // nullopt when the file is missing; a file that is not valid JSON throws FormatException.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);
    // A text asset: the first of path.txt, .json, .csv, .xml, .bytes, or the bare path.
    static std::optional<std::string> LoadText(std::string_view path);
    // Every .json file under the folder (subfolders too), in resource-path order.
    static std::vector<JsonResource> LoadAllJson(std::string_view folder);

    // The settings asset at path, parsed once and cached; nullptr when missing. Content that does
    // not fit T throws FormatException naming the path.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path);
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder);
    // Completes on the main thread, at the next drain of the queue.
    template <class T>
    static Task<std::shared_ptr<const T>> LoadAsync(std::string path);

    static void RegisterTemplate(std::string path, TemplateBuilder builder);
    static bool HasTemplate(std::string_view path);
    static void UnregisterTemplate(std::string_view path);
    // Changes each time a builder is registered under the path (0 when none is): what was built
    // from an older revision was built by another builder.
    static std::uint64_t TemplateRevision(std::string_view path);
    // Builds the template under parent; an unknown path throws KeyNotFoundException.
    static SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);

    // Drops cached assets nobody holds any more.
    static void UnloadUnusedAssets();
    static void ClearCache();

    // Rejects absolute paths and ".." so that a path cannot leave the resources folder.
    static std::filesystem::path FilePath(std::string_view path, std::string_view extension);

private:
    using CacheKey = std::pair<std::type_index, std::string>;
    static std::map<CacheKey, std::shared_ptr<const void>>& Cache();
    static std::vector<std::string> ListResourcePaths(std::string_view folder, std::string_view extension);
    [[noreturn]] static void ThrowBadAsset(std::string_view path, const std::exception& error);
};

template <class T>
std::shared_ptr<const T> Resources::Load(std::string_view path) {
    const CacheKey key{std::type_index(typeid(T)), std::string(path)};
    auto& cache = Cache();
    if (const auto cached = cache.find(key); cached != cache.end()) {
        return std::static_pointer_cast<const T>(cached->second);
    }
    auto json = LoadJson(path);
    if (!json) {
        return nullptr;
    }
    std::shared_ptr<const T> asset;
    try {
        asset = std::make_shared<const T>(json->template get<T>());
    } catch (const std::exception& error) {
        ThrowBadAsset(path, error);
    }
    cache.emplace(key, asset);
    return asset;
}

template <class T>
std::vector<std::shared_ptr<const T>> Resources::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<const T>> assets;
    for (const auto& path : ListResourcePaths(folder, ".json")) {
        if (auto asset = Load<T>(path)) {
            assets.push_back(std::move(asset));
        }
    }
    return assets;
}

template <class T>
Task<std::shared_ptr<const T>> Resources::LoadAsync(std::string path) {
    TaskCompletionSource<std::shared_ptr<const T>> completion;
    MainThreadQueue::Post([completion, path = std::move(path)]() mutable {
        try {
            completion.TrySetResult(Load<T>(path));
        } catch (...) {
            completion.TrySetException(std::current_exception());
        }
    });
    return completion.Task();
}

} // namespace Engine
