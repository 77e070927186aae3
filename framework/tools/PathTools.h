#pragma once

#include <filesystem>
#include <string_view>

namespace Quorvanel::Common {

class PathTools {
public:
    // True for a drive path (a letter, a colon, then a slash or backslash: "C:/data", "d:\saves")
    // and for a path that is absolute on this system ("/storage/saves"): such a path is used as it
    // stands instead of being put under a base folder.
    static bool IsPathFullyQualified(std::string_view path);

    // The path under the base folder, or the path itself when it is fully qualified.
    static std::filesystem::path Combine(const std::filesystem::path& base, std::string_view path);
};

} // namespace Quorvanel::Common
