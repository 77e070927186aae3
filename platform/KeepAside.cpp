#include "platform/KeepAside.h"

#include "platform/AtomicFile.h"

#include <exception>
#include <string>

namespace Platform {

std::filesystem::path KeepAside::FreePath(const std::filesystem::path& file) {
    // A name whose state cannot be read (a folder that cannot be listed) ends the search: keeping
    // the copy there then fails, and the caller keeps the original.
    auto taken = [](const std::filesystem::path& path) {
        std::error_code error;
        const auto type = std::filesystem::symlink_status(path, error).type();
        return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
    };
    auto aside = file;
    aside += ".damaged";
    for (int number = 1; taken(aside); ++number) {
        aside = file;
        aside += ".damaged." + std::to_string(number);
    }
    return aside;
}

std::optional<std::filesystem::path> KeepAside::MoveFile(const std::filesystem::path& file) {
    const auto aside = FreePath(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error)
        return std::nullopt;
    return aside;
}

std::optional<std::filesystem::path> KeepAside::WriteText(const std::filesystem::path& file,
                                                          std::string_view text) {
    const auto aside = FreePath(file);
    try {
        AtomicFile::Write(aside, text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return aside;
}

} // namespace Platform
