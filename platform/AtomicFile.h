#pragma once

#include <filesystem>
#include <string_view>

namespace Platform {

// Replaces a file's content so that a reader (or a crash) sees either the old file or the new one,
// never a half-written mix: the text goes to a temporary file in the same folder, is flushed to
// the disk, and is renamed over the target.
class AtomicFile {
public:
    // Throws std::filesystem::filesystem_error when the folder cannot be written.
    static void Write(const std::filesystem::path& target, std::string_view content);
};

} // namespace Platform
