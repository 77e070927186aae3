#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace Platform {

// A file of lines that keeps only the recent past, as a crash reporter's own log does: each line is
// appended and flushed at once, so a crash keeps what came before it; once the file reaches the size
// limit it becomes "<file>.1" (replacing the previous one) and a new file starts, so the two never hold
// much more than twice the limit. Thread-safe.
class RotatingLineFile {
public:
    explicit RotatingLineFile(std::uintmax_t maxBytes) : maxBytes_(maxBytes) {}

    // Appends the line and a line break to the file (which may differ from call to call). False when it
    // could not be written; the line is dropped and nothing is thrown.
    bool Append(const std::filesystem::path& file, std::string_view line);

private:
    std::uintmax_t maxBytes_;
    std::mutex mutex_;
};

} // namespace Platform
