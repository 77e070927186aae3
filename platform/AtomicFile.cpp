/*
 * Writes a whole text to a uniquely named sibling of the target, then swaps it in by rename. Each
 * failure removes the temporary file and throws with the system's error code, leaving the old
 * target in place. The sibling matters because rename cannot cross filesystems.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace Platform {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

void WriteAll(int fd, std::string_view content, const std::filesystem::path& path) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot write", path, errno);
        }
        // A write may take only part of the text: after 4 of 10 bytes, the loop goes on with the
        // remaining 6.
        content.remove_prefix(static_cast<size_t>(written));
    }
}

} // namespace

void AtomicFile::Write(const std::filesystem::path& target, std::string_view content) {
    const auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::filesystem::create_directories(folder);

    // Appended piece by piece: GCC 12 at -O3 misreports a chain of string additions here.
    std::string name = ".";
    name += target.filename().string();
    // mkstemp needs these six characters at the very end and overwrites them in place, so the
    // string holds the real name afterwards.
    name += ".XXXXXX";
    std::string temporary = (folder / name).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        Fail("cannot create a temporary file", temporary, errno);
    }
    try {
        WriteAll(fd, content, temporary);
        if (::fsync(fd) != 0) {
            Fail("cannot flush", temporary, errno);
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        // Saved before unlink, which may change errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail("cannot close", temporary, error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail("cannot replace", target, error);
    }
}

} // namespace Platform
