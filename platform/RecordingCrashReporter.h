#pragma once

#include "platform/CrashReporter.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

// Keeps the log lines and custom keys in memory, for tests to read back.
class RecordingCrashReporter final : public CrashReporter {
public:
    void Log(std::string_view line) override;
    void SetCustomKey(std::string_view key, std::string_view value) override;

    std::vector<std::string> Lines() const;
    std::map<std::string, std::string, std::less<>> Keys() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::map<std::string, std::string, std::less<>> keys_;
};

} // namespace Platform
