/*
 * Finds asset files under a root folder, reads them as text or JSON, and builds scene objects from
 * registered templates. File access goes through FilePath, which refuses paths that leave the
 * resources folder, and ReadFile, which tells a missing file from an unreadable one. The root
 * override, the templates and the asset cache are static and last for the whole process; changing
 * the root empties the cache but keeps the templates.
 */
#include "engine/resources/Resources.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct RegisteredTemplate {
    Resources::TemplateBuilder builder;
    std::uint64_t revision = 0;
};

struct ResourceState {
    std::optional<fs::path> rootOverride;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, RegisteredTemplate, std::less<>> templates;
    // Shared by all templates and never reset, so a path that is removed and registered again gets
    // a new number.
    std::uint64_t lastRevision = 0;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

fs::path ExecutableFolder() {
    std::error_code error;
    const auto executable = fs::read_symlink("/proc/self/exe", error);
    // Without a readable /proc entry the current directory stands in.
    return error ? fs::current_path() : executable.parent_path();
}

// A missing file gives nullopt, so callers can try another name; a file that exists but cannot be
// opened throws.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw IOException("Cannot read \"" + file.string() + "\"");
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

bool IsSafeRelative(const fs::path& path) {
    if (path.is_absolute() || path.has_root_name()) {
        return false;
    }
    // Compares whole path parts: "a/../b" is refused although it would stay inside, while "a..b"
    // is accepted.
    return std::none_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

} // namespace

// An override set in code wins over the environment variable, and an empty variable counts as
// unset. Otherwise "/opt/app/bin/game" leads to "/opt/app/assets".
fs::path Resources::Root() {
    auto& state = State();
    if (state.rootOverride) {
        return *state.rootOverride;
    }
    if (const char* fromEnvironment = std::getenv("ZOLTO_ASSETS_DIR");
        fromEnvironment != nullptr && *fromEnvironment) {
        return fs::path(fromEnvironment);
    }
    return ExecutableFolder().parent_path() / "assets";
}

void Resources::SetRoot(const fs::path& root) {
    State().rootOverride = root;
    // Cached assets were loaded from the old root and must not be served for the new one.
    ClearCache();
}

void Resources::ResetRoot() {
    State().rootOverride.reset();
    ClearCache();
}

fs::path Resources::FilePath(std::string_view path, std::string_view extension) {
    const fs::path relative{std::string(path)};
    if (!IsSafeRelative(relative)) {
        throw ArgumentException("Invalid resource path \"" + std::string(path) +
                                "\". Action: use a path relative to the Resources folder");
    }
    // The extension is appended, not replaced, so "v1.2" becomes "v1.2.json" and not "v1.json".
    return ResourcesFolder() / (relative.string() + std::string(extension));
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    const auto text = ReadFile(FilePath(path, ".json"));
    if (!text) {
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& error) {
        ThrowBadAsset(path, error);
    }
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // The first match wins, and the path exactly as given is tried last: "notes.csv" is first
    // looked up as "notes.csv.txt".
    for (const std::string_view extension : {".txt", ".json", ".csv", ".xml", ".bytes", ""}) {
        if (auto text = ReadFile(FilePath(path, extension))) {
            return text;
        }
    }
    return std::nullopt;
}

std::vector<std::string> Resources::ListResourcePaths(std::string_view folder, std::string_view extension) {
    const fs::path base = ResourcesFolder();
    const fs::path directory = FilePath(folder, "");
    std::vector<std::string> paths;
    std::error_code error;
    if (!fs::is_directory(directory, error)) {
        return paths;
    }
    for (auto it = fs::recursive_directory_iterator(directory, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == extension) {
            // Yields a path the loaders accept again: "levels/one.json" under the resources folder
            // is listed as "levels/one". Only the last extension goes, so "v1.2.json" gives
            // "v1.2".
            auto relative = fs::relative(it->path(), base).replace_extension();
            paths.push_back(relative.generic_string());
        }
    }
    // Directory iteration has no defined order, so sorting keeps results the same between runs and
    // machines.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<JsonResource> Resources::LoadAllJson(std::string_view folder) {
    std::vector<JsonResource> resources;
    for (auto& path : ListResourcePaths(folder, ".json")) {
        auto json = LoadJson(path);
        // The file may have disappeared since it was listed. Malformed JSON still throws and ends
        // the whole load.
        if (!json) {
            continue;
        }
        // Must be taken before the path is moved into the result.
        auto name = fs::path(path).filename().string();
        resources.push_back({std::move(path), std::move(name), std::move(*json)});
    }
    return resources;
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    auto& state = State();
    // Registering a path again replaces its builder and raises its revision, so a caller that
    // remembers the number can notice the change. Numbers start at 1, which leaves 0 to mean no
    // template.
    state.templates[std::move(path)] = {std::move(builder), ++state.lastRevision};
}

std::uint64_t Resources::TemplateRevision(std::string_view path) {
    const auto& templates = State().templates;
    const auto found = templates.find(path);
    return found == templates.end() ? 0 : found->second.revision;
}

bool Resources::HasTemplate(std::string_view path) {
    const auto& templates = State().templates;
    return templates.find(path) != templates.end();
}

void Resources::UnregisterTemplate(std::string_view path) {
    auto& templates = State().templates;
    if (const auto found = templates.find(path); found != templates.end()) {
        templates.erase(found);
    }
}

SceneObject* Resources::Instantiate(std::string_view path, SceneObject* parent) {
    const auto& templates = State().templates;
    const auto found = templates.find(path);
    if (found == templates.end()) {
        throw KeyNotFoundException("No template at the resource path \"" + std::string(path) +
                                   "\". Action: register its builder with Resources::RegisterTemplate");
    }
    const auto builder = found->second.builder; // a builder may register templates itself
    SceneObject* object = builder(parent);
    if (object == nullptr) {
        throw InvalidOperationException("The template \"" + std::string(path) + "\" built no object");
    }
    return object;
}

std::map<Resources::CacheKey, std::shared_ptr<const void>>& Resources::Cache() {
    static std::map<CacheKey, std::shared_ptr<const void>> cache;
    return cache;
}

void Resources::UnloadUnusedAssets() {
    // A count of one means the cache holds the last reference, so assets still used elsewhere stay
    // cached.
    std::erase_if(Cache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

// Only drops the cache's references; an asset held elsewhere lives on until its last owner lets
// go.
void Resources::ClearCache() { Cache().clear(); }

void Resources::ThrowBadAsset(std::string_view path, const std::exception& error) {
    throw FormatException("The resource \"" + std::string(path) + "\" is not a valid asset: " + error.what());
}

} // namespace Engine
