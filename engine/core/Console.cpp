/*
 * Drops lines below the minimum level, then copies the echo flag and the listener list under the
 * lock and writes and notifies from those copies after releasing it. The settings and listeners
 * share one function-local static, built on first use, so logging also works while other static
 * objects are being constructed. The level is atomic, so a filtered line costs no lock.
 */
#include "engine/core/Console.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

struct ConsoleState {
    std::recursive_mutex mutex; // recursive: a listener may itself log
    std::map<Console::ListenerId, Console::Listener> listeners;
    Console::ListenerId nextId = 1;
    bool echo = true;
    std::atomic<LogLevel> minimumLevel{LogLevel::Info};
};

ConsoleState& State() {
    static ConsoleState state;
    return state;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    return "Unknown";
}

void Console::LogInfo(const std::string& text) { Log(LogLevel::Info, text); }
void Console::LogWarning(const std::string& text) { Log(LogLevel::Warning, text); }
void Console::LogError(const std::string& text) { Log(LogLevel::Error, text); }
void Console::LogException(const std::string& text) { Log(LogLevel::Exception, text); }

void Console::Log(LogLevel level, const std::string& text) {
    auto& state = State();
    // Relaxed order is enough because the level guards no other data; a line racing with
    // SetMinimumLevel may go either way.
    if (level < state.minimumLevel.load(std::memory_order_relaxed))
        return;
    // Calling copies lets a listener add or remove listeners without invalidating this loop. The
    // map is ordered by id, so they run in the order they were added.
    std::vector<Listener> listeners;
    bool echo = false;
    {
        std::lock_guard lock(state.mutex);
        echo = state.echo;
        listeners.reserve(state.listeners.size());
        for (const auto& [id, listener] : state.listeners) {
            listeners.push_back(listener);
        }
    }
    if (echo) {
        std::FILE* stream = level == LogLevel::Info ? stdout : stderr;
        std::fprintf(stream, "%s\n", text.c_str());
        std::fflush(stream);
    }
    for (const auto& listener : listeners) {
        listener(level, text);
    }
}

Console::ListenerId Console::AddListener(Listener listener) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Ids start at 1 and are not reused, so removing an old id cannot hit a newer listener.
    const auto id = state.nextId++;
    state.listeners.emplace(id, std::move(listener));
    return id;
}

// An unknown id is ignored. A Log call that has already copied the list still calls the removed
// listener, so what it captures must outlive that call.
void Console::RemoveListener(ListenerId id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.listeners.erase(id);
}

void Console::SetEchoToStandardStreams(bool echo) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

void Console::SetMinimumLevel(LogLevel level) { State().minimumLevel.store(level); }

LogLevel Console::MinimumLevel() { return State().minimumLevel.load(); }

bool Console::EchoToStandardStreams() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.echo;
}

} // namespace Engine
