#pragma once

#include <filesystem>
#include <string>

namespace Quorvanel::Common {

class FileTools {
public:
    // The SHA-256 digest of the whole file as standard Base64 (44 characters). Reading never locks
    // the file against other readers or writers. A missing or unreadable file throws
    // Engine::IOException.
    static std::string GetFileHash(const std::filesystem::path& filePath);
};

} // namespace Quorvanel::Common
