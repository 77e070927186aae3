/*
 * Holds the process-wide crash reporter behind a mutex, starting with a file reporter built on
 * first use, so Current has one to return even before SetCurrent is called.
 */
#include "platform/CrashReporter.h"

#include "platform/FileCrashReporter.h"

#include <mutex>

namespace Platform {
namespace {

struct InstalledReporter {
    std::mutex mutex;
    std::shared_ptr<CrashReporter> reporter = std::make_shared<FileCrashReporter>();
};

InstalledReporter& Installed() {
    static InstalledReporter installed;
    return installed;
}

} // namespace

CrashReporter& CrashReporter::Current() {
    auto& installed = Installed();
    std::lock_guard lock(installed.mutex);
    return *installed.reporter;
}

void CrashReporter::SetCurrent(std::shared_ptr<CrashReporter> reporter) {
    // Replacing null here keeps the stored pointer non-null, which Current relies on when it
    // dereferences it.
    if (!reporter) {
        reporter = std::make_shared<FileCrashReporter>();
    }
    auto& installed = Installed();
    std::lock_guard lock(installed.mutex);
    installed.reporter = std::move(reporter);
}

} // namespace Platform
