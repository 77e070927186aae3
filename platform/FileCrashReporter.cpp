/*
 * Turns log lines and custom keys into timestamped JSON records and appends each to a size-limited
 * file. Both public methods build their record, pass it through Dump and hand the text to Append,
 * which picks the file.
 */
#include "platform/FileCrashReporter.h"

#include "platform/Folders.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>

namespace Platform {
namespace {

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    // Only the part below a second is kept, since the format prints whole seconds separately:
    // 12345 ms gives 345.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", fmt::gmtime(std::chrono::system_clock::to_time_t(now)),
                       millis);
}

std::string Dump(const nlohmann::json& record) {
    // Indent -1 keeps the record on one line, and the replace handler swaps invalid UTF-8 for a
    // replacement character where the default would throw.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

FileCrashReporter::FileCrashReporter(std::filesystem::path file, std::uintmax_t maxBytes)
    : fixedFile_(std::move(file)), lines_(maxBytes) {}

void FileCrashReporter::Log(std::string_view line) {
    Append(Dump({{"time", UtcNow()}, {"kind", "log"}, {"message", line}}));
}

void FileCrashReporter::SetCustomKey(std::string_view key, std::string_view value) {
    Append(Dump({{"time", UtcNow()}, {"kind", "key"}, {"key", key}, {"value", value}}));
}

void FileCrashReporter::Append(const std::string& jsonLine) {
    if (fixedFile_.empty())
        Folders::RegisterPersistentEntry(FileName);
    const auto file = fixedFile_.empty() ? Folders::PersistentData() / FileName : fixedFile_;
    // A reporter that cannot write must never take the game down with it; the line is dropped.
    lines_.Append(file, jsonLine);
}

} // namespace Platform
