/*
 * Finds, orders and names the files of a save ring. ListRing turns the path template into a
 * wildcard pattern and returns the matching files newest first; the header's templates depend on
 * that order, loading from the front and overwriting the back. The disk is the only state: each
 * call lists the folder again.
 */
#include "framework/saves/BackupManager.h"

#include "platform/KeepAside.h"

#include <algorithm>
#include <charconv>

namespace Quorvanel::Common {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPlaceholder = "{0}";

// Matches a file name against a pattern where '*' stands for any run of characters and '?' for one.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // Remembers the star and lets it match nothing at first; resume marks where the name
            // continues after it.
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the latest star takes one more character and matching restarts behind
            // it. For "S_12.json" and "S_*.json" the star grows to "12" before ".json" fits.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

// Reads the number that stands in the placeholder's position: "SaveData_12.json" with
// "SaveData_{0}.json" gives 12. A name such as "SaveData_old.json" gives -1 yet still belongs to
// the ring.
long long IndexOf(std::string_view name, std::string_view fileTemplate) {
    const auto at = fileTemplate.find(kPlaceholder);
    if (at == std::string_view::npos) {
        return -1;
    }
    const auto prefix = fileTemplate.substr(0, at);
    const auto suffix = fileTemplate.substr(at + kPlaceholder.size());
    // The length test keeps prefix and suffix from overlapping, which would make the length
    // computed below wrap around.
    if (name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) {
        return -1;
    }
    const auto digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    long long index = -1;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    return result.ec == std::errc() && result.ptr == digits.data() + digits.size() ? index : -1;
}

std::string Replace(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is not searched again; from
    // must not be empty.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace

int BackupManager::SortByWriteTime(const RingFile& a, const RingFile& b) {
    if (a.writeTime != b.writeTime) {
        return a.writeTime > b.writeTime ? -1 : 1;
    }
    // Compared as numbers, so 10 ranks above 9, which a comparison of the paths would reverse.
    if (a.index != b.index) {
        return a.index > b.index ? -1 : 1;
    }
    // Settles ties between files without a number, which share index -1; std::sort needs a
    // consistent order.
    if (a.path != b.path) {
        return a.path > b.path ? -1 : 1;
    }
    return 0;
}

std::vector<BackupManager::RingFile> BackupManager::ListRing(const std::string& fullPathTemplate) {
    const fs::path templatePath(fullPathTemplate);
    const fs::path folder = templatePath.parent_path();
    const std::string fileTemplate = templatePath.filename().string();
    const std::string pattern = Replace(fileTemplate, kPlaceholder, "*");

    // Comes first because directory_iterator throws on a missing folder.
    fs::create_directories(folder);
    std::vector<RingFile> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!MatchesPattern(name, pattern) || !entry.is_regular_file()) {
            continue;
        }
        files.push_back({entry.path(), entry.last_write_time(), IndexOf(name, fileTemplate)});
    }
    std::sort(files.begin(), files.end(),
              [](const RingFile& a, const RingFile& b) { return SortByWriteTime(a, b) < 0; });
    return files;
}

std::vector<fs::path> BackupManager::ListNotFiles(const std::string& fullPathTemplate) {
    const fs::path templatePath(fullPathTemplate);
    const std::string pattern = Replace(templatePath.filename().string(), kPlaceholder, "*");
    std::vector<fs::path> found;
    std::error_code error;
    // Uses the error code form, so a missing folder yields an empty list and is not created.
    for (fs::directory_iterator it(templatePath.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        if (MatchesPattern(it->path().filename().string(), pattern) && !it->is_regular_file()) {
            found.push_back(it->path());
        }
    }
    return found;
}

void BackupManager::KeepAllAside(const std::vector<RingFile>& files) {
    for (const auto& file : files) {
        // A file that cannot be moved is logged and the loop goes on to the others. Once all are
        // moved, the next listing finds an empty ring and fills it anew.
        if (const auto aside = Platform::KeepAside::MoveFile(file.path)) {
            Log::Warning("The unusable save file \"" + file.path.string() + "\" is kept as \"" +
                         aside->string() + "\"");
        } else {
            Log::Error("The unusable save file \"" + file.path.string() +
                       "\" could not be kept aside; the ring's next saves overwrite it");
        }
    }
}

fs::path BackupManager::PathOfIndex(const std::string& pathTemplate, int index) {
    return Replace(pathTemplate, kPlaceholder, std::to_string(index));
}

void BackupManager::ValidateTemplate(const std::string& path) {
    JsonSaveTools::ThrowIfNotJsonPath(path);
    // Without the placeholder each index would map to the same path, and the ring would shrink to
    // a single file.
    if (path.find(kPlaceholder) == std::string::npos) {
        throw Engine::ArgumentException("Your path must be contains template : {0} to work");
    }
}

} // namespace Quorvanel::Common
