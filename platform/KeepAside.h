#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Platform {

// Keeps what the game could not read out of its writer's way, so it is never lost: a damaged file is
// moved aside, an unreadable text is written aside, each as "<file>.damaged" or the first free
// "<file>.damaged.N", so no copy kept earlier is overwritten. Nothing here throws: an empty answer
// says the copy could not be kept, and the caller must then leave the original as it is.
class KeepAside {
public:
    static std::filesystem::path FreePath(const std::filesystem::path& file);
    // Moves the file aside; the path it has now, or nothing when it could not be moved (it stays).
    static std::optional<std::filesystem::path> MoveFile(const std::filesystem::path& file);
    // Writes the text, whole or not at all, aside of `file` (which need not exist).
    static std::optional<std::filesystem::path> WriteText(const std::filesystem::path& file,
                                                          std::string_view text);
};

} // namespace Platform
