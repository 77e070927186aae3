#pragma once

#include "platform/CrashReporter.h"

#include <filesystem>
#include <fstream>
#include <mutex>

namespace Platform {

// Appends one JSON object per line to "crash_reporter.jsonl": {"time", "kind": "log", "message"}
// for log lines and {"time", "kind": "key", "key", "value"} for custom keys. Every line is
// flushed at once, so a crash keeps what came before it.
class FileCrashReporter final : public CrashReporter {
public:
    static constexpr const char* FileName = "crash_reporter.jsonl";

    // Without a file, the reporter writes into the persistent data folder of the moment of each
    // write, so it follows a folder that a test or a flag changed.
    FileCrashReporter() = default;
    explicit FileCrashReporter(std::filesystem::path file);

    void Log(std::string_view line) override;
    void SetCustomKey(std::string_view key, std::string_view value) override;

private:
    void Append(const std::string& jsonLine);

    std::filesystem::path fixedFile_;
    std::filesystem::path openFile_;
    std::ofstream stream_;
    std::mutex mutex_;
};

} // namespace Platform
