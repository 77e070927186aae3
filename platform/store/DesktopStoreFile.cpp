/*
 * Reads and rewrites one JSON file as a whole document, holding its path and expected kind but
 * none of its content. Load goes to the disk on every call, and Save writes exactly the value it
 * is given. A caller therefore loads, changes one entry in the returned value and saves that same
 * value, which is how entries it could not read survive the round trip.
 */
#include "platform/store/DesktopStoreFile.h"

#include "engine/core/Console.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/TextExcerpt.h"
#include "platform/AtomicFile.h"
#include "platform/KeepAside.h"

#include <fstream>
#include <sstream>

namespace Platform {

DesktopStoreFile::DesktopStoreFile(std::filesystem::path path, nlohmann::json::value_t kind,
                                   std::string entries, std::string entry)
    : path_(std::move(path)), kind_(kind), entries_(std::move(entries)), entry_(std::move(entry)) {}

std::optional<nlohmann::json> DesktopStoreFile::Load() const {
    // Constructing from the kind gives {} for an object and [] for an array, so callers can search
    // and insert without a special case.
    const nlohmann::json empty(kind_);
    std::error_code missing;
    if (!std::filesystem::exists(path_, missing))
        return empty;
    std::ifstream file(path_, std::ios::binary);
    if (!file) {
        Engine::Console::LogError("Desktop store: the " + entries_ + " in " + path_.string() +
                                  " cannot be opened; the file is left as it is");
        return std::nullopt;
    }
    std::ostringstream read;
    // A zero-byte file inserts nothing here and sets the fail bit of `read`, which does no harm
    // because only its text is used.
    read << file.rdbuf();
    const std::string text = read.str();
    // Empty text is not valid JSON, so without this test an empty file would be moved aside as
    // damaged.
    if (text.empty())
        return empty;
    auto entries = Engine::ParseExternalJsonOrDiscarded(text);
    // Parsing alone is not enough: a well-formed [] where an object is expected also goes aside.
    if (!entries.is_discarded() && entries.type() == kind_)
        return entries;
    // A file that is not of its kind is kept aside for inspection; the next write starts anew.
    const auto aside = Platform::KeepAside::MoveFile(path_);
    if (!aside) {
        Engine::Console::LogError("Desktop store: the " + entries_ + " in " + path_.string() +
                                  " are unreadable and could not be kept aside; the file is left as it is");
        // Answering an empty value here would let the caller's next Save replace content of which
        // no copy exists.
        return std::nullopt;
    }
    Engine::Console::LogWarning("Desktop store: the " + entries_ + " in " + path_.string() +
                                " are unreadable; kept as " + aside->string() + " and starting anew");
    return empty;
}

void DesktopStoreFile::Save(const nlohmann::json& entries) const {
    try {
        // dump() is inside the try too, as it throws on strings that are not valid UTF-8.
        AtomicFile::Write(path_, entries.dump());
    } catch (const std::exception& error) {
        Engine::Console::LogError("Desktop store: the " + entries_ + " were not saved: " + error.what());
    }
}

void DesktopStoreFile::LogUnreadable(const nlohmann::json& entry) const {
    Engine::Console::LogWarning("Desktop store: an unreadable " + entry_ +
                                " is skipped and kept: " + Engine::Excerpt(entry.dump()));
}

bool DesktopStoreFile::KeepAside(const nlohmann::json& entry) const {
    const auto aside = Platform::KeepAside::WriteText(path_, entry.dump());
    if (!aside) {
        Engine::Console::LogError("Desktop store: an unreadable " + entry_ + " could not be kept aside");
        return false;
    }
    Engine::Console::LogWarning("Desktop store: an unreadable " + entry_ + " is replaced; kept as " +
                                aside->string());
    return true;
}

} // namespace Platform
