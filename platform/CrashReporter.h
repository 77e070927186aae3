#pragma once

#include <memory>
#include <string_view>

namespace Platform {

// The crash reporter's custom log and custom keys: what a crash report would carry about the
// moments before it. The desktop build appends them to a file (FileCrashReporter); tests install a
// RecordingCrashReporter.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;

    virtual void Log(std::string_view line) = 0;
    virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;

    // The reporter in use: the one installed last, else a FileCrashReporter over the persistent
    // data folder.
    static CrashReporter& Current();

    // Installs a reporter; nullptr goes back to the file one.
    static void SetCurrent(std::shared_ptr<CrashReporter> reporter);
};

} // namespace Platform
