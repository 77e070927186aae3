#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Quorvanel::Common {

// Replaces a file so that a reader sees either the old content or the new one, never a mix: the text
// goes to a temporary file beside the target, is flushed to the disk, then renamed over the target.
// A crash or a full disk in the middle leaves the previous file as it was.
class AtomicFileWriter {
public:
    // The temporary file used for a target; it never matches a pattern that ends with the target's extension.
    static std::filesystem::path TemporaryPathOf(const std::filesystem::path& target);

    // Writes the text. With notBefore, the file's last write time is made later than notBefore
    // (moving past the file system's time resolution if needed), so files written in a row keep their
    // order even within one clock tick or after the clock went back. Throws Engine::IOException.
    static void Write(const std::filesystem::path& target, std::string_view text,
                      std::optional<std::filesystem::file_time_type> notBefore = std::nullopt);
};

} // namespace Quorvanel::Common
