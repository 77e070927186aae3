/*
 * Keeps one list of declared template keys, filled by the TemplateKey constructor as the constants
 * are initialised and read later by All and IsDeclared. Entries are matched by text, not by
 * pointer, and each records the source place of its first declaration.
 */
#include "framework/tools/TemplateKey.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace Quorvanel::Common {

namespace {

// The function-local static is built by the first key that needs it, so constants in different
// files can be initialised in any order.
std::vector<TemplateKey::Declaration>& Declarations() {
    static std::vector<TemplateKey::Declaration> declarations;
    return declarations;
}

// The file as the tree names it: the compiler's path from the first top folder of the tree on.
std::string TreePath(std::string_view file) {
    constexpr std::array<std::string_view, 6> tops{"/app/",    "/game/",     "/framework/",
                                                   "/engine/", "/platform/", "/tests/"};
    // The last occurrence of each top folder is taken, then the leftmost of those:
    // "/work/game/src/game/debug/A.h" gives "game/debug/A.h", and "/work/game/engine/A.h" gives
    // "game/engine/A.h". A path with no match is kept whole.
    std::size_t start = std::string_view::npos;
    for (const std::string_view top : tops) {
        const std::size_t at = file.rfind(top);
        if (at != std::string_view::npos && (start == std::string_view::npos || at < start))
            start = at;
    }
    return std::string(start == std::string_view::npos ? file : file.substr(start + 1));
}

} // namespace

TemplateKey::TemplateKey(const char* path, std::source_location where) : path_(path) {
    auto& declarations = Declarations();
    const auto known = std::find_if(declarations.begin(), declarations.end(),
                                    [path](const Declaration& declared) { return declared.path == path; });
    if (known == declarations.end())
        declarations.push_back({path, TreePath(where.file_name()) + ":" + std::to_string(where.line())});
}

std::vector<TemplateKey::Declaration> TemplateKey::All() {
    // Sorting works on a copy, so the shared list keeps its order of declaration.
    std::vector<Declaration> all = Declarations();
    std::sort(all.begin(), all.end(),
              [](const Declaration& a, const Declaration& b) { return a.path < b.path; });
    return all;
}

bool TemplateKey::IsDeclared(std::string_view path) {
    const auto& declarations = Declarations();
    return std::any_of(declarations.begin(), declarations.end(),
                       [path](const Declaration& declared) { return declared.path == path; });
}

std::ostream& operator<<(std::ostream& out, const TemplateKey& key) { return out << key.View(); }

} // namespace Quorvanel::Common
