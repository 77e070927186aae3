#include "platform/RotatingLineFile.h"

#include <fstream>

namespace Platform {

bool RotatingLineFile::Append(const std::filesystem::path& file, std::string_view line) {
    std::lock_guard lock(mutex_);
    // Opened for each line: a file removed or replaced meanwhile is written anew, never an unlinked copy.
    std::ofstream stream(file, std::ios::app | std::ios::binary);
    stream << line << '\n';
    stream.flush();
    if (!stream)
        return false;
    const auto size = stream.tellp();
    stream.close();
    if (size >= 0 && static_cast<std::uintmax_t>(size) >= maxBytes_) {
        auto previous = file;
        previous += ".1";
        std::error_code ignored;
        std::filesystem::rename(file, previous, ignored);
    }
    return true;
}

} // namespace Platform
