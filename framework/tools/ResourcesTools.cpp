/*
 * Looks up object templates and JSON texts by path and turns a miss into an exception that says
 * what to create. Template look-ups try the preload cache first and then the registered builders,
 * either at once or through the main-thread queue. Only a preload adds to the cache: its
 * unfinished task is kept in a second map so that callers can share it, and the template is stored
 * once the queue has run.
 */
#include "framework/tools/ResourcesTools.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TaskCompletionSource.h"
#include "framework/tools/Log.h"

#include <optional>

namespace Quorvanel::Common {
namespace {

// A path sits in pending while its preload runs and in cached once that has succeeded; a failed
// preload leaves it in neither, so it can be tried again.
struct TemplateCache {
    std::map<std::string, ObjectTemplatePtr, std::less<>> cached;
    std::map<std::string, Engine::Task<bool>, std::less<>> pending;
};

TemplateCache& Cache() {
    static TemplateCache cache;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&ResourcesTools::ResetForTests);
    return cache;
}

ObjectTemplatePtr CachedOrNull(std::string_view path) {
    const auto& cached = Cache().cached;
    const auto found = cached.find(path);
    return found == cached.end() ? nullptr : found->second;
}

// Builds a new template object on each call, so two uncached look-ups of one path give different
// pointers; preloading is what makes callers share one.
ObjectTemplatePtr RegisteredOrThrow(std::string_view path) {
    if (!ObjectTemplate::Exists(path)) {
        throw Engine::Exception(ResourcesTools::MissingTemplateMessage(path));
    }
    return std::make_shared<const ObjectTemplate>(std::string(path));
}

// An asynchronous load here is a look-up done at the next drain of the main-thread queue.
Engine::Task<ObjectTemplatePtr> LoadRegisteredLater(std::string path) {
    Engine::TaskCompletionSource<ObjectTemplatePtr> completion;
    // The lambda runs after this function has returned, so it owns its path; its copy of
    // completion fulfils the task returned below.
    Engine::MainThreadQueue::Post([completion, path = std::move(path)]() mutable {
        try {
            completion.TrySetResult(RegisteredOrThrow(path));
        } catch (...) {
            // Handing the exception to the task keeps it out of the queue's drain and raises it
            // where the task is awaited.
            completion.TrySetException(std::current_exception());
        }
    });
    return completion.Task();
}

} // namespace

ObjectTemplatePtr ResourcesTools::GetPrefabOrThrow(std::string_view path) {
    if (auto cached = CachedOrNull(path)) {
        return cached;
    }
    return RegisteredOrThrow(path);
}

Engine::Task<ObjectTemplatePtr> ResourcesTools::GetPrefabOrThrowAsync(std::string path) {
    if (auto cached = CachedOrNull(path)) {
        // A cached template gives a finished task, so this branch does not wait for the queue.
        return Engine::Task<ObjectTemplatePtr>::FromResult(std::move(cached));
    }
    return LoadRegisteredLater(std::move(path));
}

Engine::Task<bool> ResourcesTools::LoadAndCachePrefabAsync(std::string path) {
    if (CachedOrNull(path)) {
        Log::Warning("The template \"" + path +
                     "\" is preloaded twice. Action: call LoadAndCachePrefabAsync only once per object");
        return Engine::Task<bool>::FromResult(true);
    }
    auto& pending = Cache().pending;
    if (const auto running = pending.find(path); running != pending.end()) {
        return running->second;
    }
    auto task = PreloadTemplate(path);
    // PreloadTemplate erases the pending entry itself when it finishes, so a task already complete
    // here must not be added: nothing would remove it, and after a failure later calls would keep
    // getting that old task.
    if (!task.IsCompleted()) {
        pending.emplace(path, task);
    }
    return task;
}

// The path is taken by value because the coroutine reads it again after the wait, when the
// caller's string may be gone.
Engine::Task<bool> ResourcesTools::PreloadTemplate(std::string path) {
    std::optional<ObjectTemplatePtr> loaded;
    // The failure is held back so that the pending entry is erased on both outcomes before the
    // exception reaches those who share the task.
    std::exception_ptr failure;
    try {
        loaded = co_await LoadRegisteredLater(path);
    } catch (...) {
        failure = std::current_exception();
    }
    Cache().pending.erase(path);
    if (failure) {
        std::rethrow_exception(failure);
    }
    Cache().cached.emplace(path, std::move(*loaded));
    co_return true;
}

void ResourcesTools::ResetForTests() {
    Cache().cached.clear();
    Cache().pending.clear();
}

nlohmann::json ResourcesTools::ParseJsonOrThrow(std::string_view path) {
    std::string withoutExtension(path);
    // For example, "data.json/levels.json" is loaded as "data/levels".
    for (auto at = withoutExtension.find(".json"); at != std::string::npos;
         at = withoutExtension.find(".json", at)) {
        withoutExtension.erase(at, 5);
    }
    const auto text = Engine::Resources::LoadText(withoutExtension);
    if (!text) {
        throw Engine::Exception(MissingJsonMessage(path));
    }
    // With exceptions off, the parser returns a discarded value for bad text, which becomes a
    // FormatException naming the path. A valid JSON null is not discarded and is returned.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        throw Engine::FormatException("The JSON file at path \"" + std::string(path) +
                                      "\" is not valid JSON");
    }
    return json;
}

std::string ResourcesTools::MissingTemplateMessage(std::string_view path) {
    return "No template found at path \"" + std::string(path) + "\". Action: create a template at \"" +
           std::string(path) + "\" in a Resources folder";
}

std::string ResourcesTools::MissingComponentMessage(std::string_view path, std::string_view typeName) {
    return "The template at path \"" + std::string(path) + "\" has no " + std::string(typeName) +
           " component. Action: add a " + std::string(typeName) + " component to the template at \"" +
           std::string(path) + "\"";
}

std::string ResourcesTools::MissingSettingsAssetMessage(std::string_view typeName, std::string_view menu,
                                                        std::string_view path) {
    return "No " + std::string(typeName) + " found at path \"" + std::string(path) +
           "\". Action: create an instance of " + std::string(typeName) + " from the menu \"" +
           std::string(menu) + "\" and put it in a Resources folder at \"" + std::string(path) + "\"";
}

std::string ResourcesTools::MissingJsonMessage(std::string_view path) {
    return "No JSON file found at path \"" + std::string(path) + "\". Action: create a JSON file at \"" +
           std::string(path) + "\" in a Resources folder";
}

} // namespace Quorvanel::Common
