/*
 * Decides whether a path stands alone or belongs under a base folder. Drive paths are recognised
 * by their text, so "C:/data" counts as fully qualified even on systems without drive letters.
 */
#include "framework/tools/PathTools.h"

namespace Quorvanel::Common {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsDrivePath(std::string_view path) {
    // The slash is required: "C:" and "C:data" do not match.
    return path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == ':' &&
           (path[2] == '/' || path[2] == '\\');
}

} // namespace

bool PathTools::IsPathFullyQualified(std::string_view path) {
    return IsDrivePath(path) || std::filesystem::path(path).is_absolute();
}

std::filesystem::path PathTools::Combine(const std::filesystem::path& base, std::string_view path) {
    if (IsPathFullyQualified(path)) {
        return std::filesystem::path(path);
    }
    return base / std::filesystem::path(path);
}

} // namespace Quorvanel::Common
