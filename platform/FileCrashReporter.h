#pragma once

#include "platform/CrashReporter.h"
#include "platform/RotatingLineFile.h"

#include <cstdint>
#include <filesystem>

namespace Platform {

// Appends one JSON object per line to "crash_reporter.jsonl": {"time", "kind": "log", "message"}
// for log lines and {"time", "kind": "key", "key", "value"} for custom keys. Every line is
// flushed at once, so a crash keeps what came before it. Like a crash reporter's own log, it keeps
// only the recent past (RotatingLineFile): past the size limit the file becomes
// "crash_reporter.jsonl.1" (replacing the previous one) and a new file starts.
class FileCrashReporter final : public CrashReporter {
public:
    static constexpr const char* FileName = "crash_reporter.jsonl";
    static constexpr std::uintmax_t DefaultMaxBytes = 1024 * 1024;

    // Without a file, the reporter writes into the persistent data folder of the moment of each
    // write, so it follows a folder that a test or a flag changed.
    FileCrashReporter() = default;
    explicit FileCrashReporter(std::filesystem::path file, std::uintmax_t maxBytes = DefaultMaxBytes);

    void Log(std::string_view line) override;
    void SetCustomKey(std::string_view key, std::string_view value) override;

private:
    void Append(const std::string& jsonLine);

    std::filesystem::path fixedFile_;
    RotatingLineFile lines_{DefaultMaxBytes};
};

} // namespace Platform
