/*
 * Replaces a file's content through a temporary neighbour and a rename. Write drives a
 * TemporaryFile through a fixed sequence: write, flush, optional time stamp, close, rename, then a
 * flush of the folder. A failure before the rename throws, and the destructor then removes the
 * temporary file while the target stays untouched.
 */
#include "framework/saves/AtomicFileWriter.h"

#include "engine/core/Exceptions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

namespace Quorvanel::Common {
namespace {

namespace fs = std::filesystem;

// The error number is passed in, so building the message cannot disturb it.
[[noreturn]] void ThrowIo(const std::string& what, const fs::path& path, int error) {
    throw Engine::IOException(what + " \"" + path.string() + "\": " + std::strerror(error));
}

// Closes the descriptor and removes the temporary file unless the write went through.
class TemporaryFile {
public:
    explicit TemporaryFile(fs::path path) : path_(std::move(path)) {
        // O_TRUNC empties a temporary file left behind by an interrupted run, so the stale name
        // does not block the next write.
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            ThrowIo("Cannot create file", path_, errno);
        }
    }
    // A copy would close the same descriptor and unlink the same path a second time.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        CloseQuietly();
        if (!committed_) {
            ::unlink(path_.c_str());
        }
    }

    void WriteAll(std::string_view text) {
        const char* data = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            // write may accept less than asked, so the loop moves on by what was taken: if 4096 of
            // 10000 bytes go through, the next call starts at 4096 with 5904 left. A call
            // interrupted by a signal is repeated.
            const ssize_t written = ::write(fd_, data, left);
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                ThrowIo("Cannot write file", path_, errno);
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
    }

    void Flush() {
        if (::fsync(fd_) != 0) {
            ThrowIo("Cannot flush file", path_, errno);
        }
    }

    void StampLaterThan(fs::file_time_type notBefore) {
        using namespace std::chrono;
        // Try the finest step first; a file system that keeps coarser times gets one of a second, then two.
        for (const auto step : {nanoseconds(1000), nanoseconds(seconds(1)), nanoseconds(seconds(2))}) {
            // If the clock stands behind notBefore, the stamp becomes notBefore plus the step. The
            // time is then read back, because a file system with one-second times may round a 1000
            // ns step away.
            const auto wanted = std::max(fs::file_time_type::clock::now(), notBefore + step);
            SetWriteTime(wanted);
            if (WriteTime() > notBefore) {
                return;
            }
        }
    }

    void Close() {
        const int fd = fd_;
        // Cleared before the result is known: after a failed close the destructor must not close
        // the number again, as it may already belong to another file.
        fd_ = -1;
        if (::close(fd) != 0) {
            ThrowIo("Cannot close file", path_, errno);
        }
    }

    void CommitTo(const fs::path& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            ThrowIo("Cannot replace file", target, errno);
        }
        // Set only after a successful rename, so a failed one still gets its temporary file
        // removed.
        committed_ = true;
    }

private:
    void SetWriteTime(fs::file_time_type time) {
        const auto sinceEpoch = std::chrono::file_clock::to_sys(time).time_since_epoch();
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count();
        timespec times[2];
        times[0].tv_sec = 0;
        // Leaves the access time as it is.
        times[0].tv_nsec = UTIME_OMIT;
        times[1].tv_sec = static_cast<time_t>(ns / 1'000'000'000);
        times[1].tv_nsec = static_cast<long>(ns % 1'000'000'000);
        // Division truncates toward zero, but tv_nsec must not be negative. Half a second before
        // the epoch gives 0 s and -500000000 ns, corrected to -1 s and 500000000 ns.
        if (times[1].tv_nsec < 0) {
            times[1].tv_sec -= 1;
            times[1].tv_nsec += 1'000'000'000;
        }
        if (::futimens(fd_, times) != 0) {
            ThrowIo("Cannot set the write time of", path_, errno);
        }
    }

    fs::file_time_type WriteTime() const {
        struct stat info {};
        if (::fstat(fd_, &info) != 0) {
            ThrowIo("Cannot read the write time of", path_, errno);
        }
        const auto sinceEpoch =
            std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
        return std::chrono::file_clock::from_sys(std::chrono::sys_time<std::chrono::nanoseconds>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch)));
    }

    void CloseQuietly() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

    fs::path path_;
    int fd_ = -1;
    bool committed_ = false;
};

// The rename is only durable once the folder's entry is on the disk as well.
void FlushFolder(const fs::path& folder) {
    // A target without a folder part lies in the current directory, hence ".". Errors are ignored
    // because the new file is already in place.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

fs::path AtomicFileWriter::TemporaryPathOf(const fs::path& target) {
    fs::path temporary = target;
    // Appends to the full name (a.json becomes a.json.tmp) and stays in the same folder, since
    // rename cannot cross file systems.
    temporary += ".tmp";
    return temporary;
}

void AtomicFileWriter::Write(const fs::path& target, std::string_view text,
                             std::optional<fs::file_time_type> notBefore) {
    TemporaryFile file(TemporaryPathOf(target));
    file.WriteAll(text);
    file.Flush();
    if (notBefore) {
        // Stamped after the text is written, as a later write would set the time anew.
        file.StampLaterThan(*notBefore);
    }
    file.Close();
    file.CommitTo(target);
    FlushFolder(target.parent_path());
}

} // namespace Quorvanel::Common
