/*
 * Log lines stay in call order and a repeated key keeps its latest value. One mutex guards both,
 * and readers get copies, so a test can inspect them while other threads go on reporting.
 */
#include "platform/RecordingCrashReporter.h"

namespace Platform {

void RecordingCrashReporter::Log(std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
}

void RecordingCrashReporter::SetCustomKey(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    keys_.insert_or_assign(std::string(key), std::string(value));
}

std::vector<std::string> RecordingCrashReporter::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::map<std::string, std::string, std::less<>> RecordingCrashReporter::Keys() const {
    std::lock_guard lock(mutex_);
    return keys_;
}

void RecordingCrashReporter::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    keys_.clear();
}

} // namespace Platform
