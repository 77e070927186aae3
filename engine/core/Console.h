#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {

enum class LogLevel { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

// The engine console: every log line of the program goes through here. Listeners are the sinks
// (a crash reporter's log, a test capturing lines); the standard streams echo is on by default.
// Thread-safe: worker threads may log.
class Console {
public:
    using Listener = std::function<void(LogLevel level, const std::string& text)>;
    using ListenerId = std::uint64_t;

    static void LogInfo(const std::string& text);
    static void LogWarning(const std::string& text);
    static void LogError(const std::string& text);
    static void LogException(const std::string& text);
    static void Log(LogLevel level, const std::string& text);

    static ListenerId AddListener(Listener listener);
    static void RemoveListener(ListenerId id);

    // Info goes to stdout, the other levels to stderr.
    static void SetEchoToStandardStreams(bool echo);
    static bool EchoToStandardStreams();

    // Lines below this level are dropped: neither echoed nor handed to the listeners. Info (every
    // line) until set; the players' filter sets Exception.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
};

} // namespace Engine
