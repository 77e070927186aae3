/*
 * Finds, reads, updates and deletes the local copies of a downloadable config. A lookup turns the
 * requested source into an ordered list of paths and stops at the first copy that can be read and
 * that the parser, if given, accepts. An update takes the record from the remote configuration,
 * compares it with the local copy, downloads only when they differ, and saves the result only
 * after the callback has taken it. The class keeps no state between calls: what one call leaves
 * for the next is the file on disk. The void entry points start the matching coroutine and drop
 * its task.
 */
#include "framework/downloads/DownloadableConfigFiles.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/TaskUtils.h"
#include "engine/core/TextExcerpt.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/saves/AtomicFileWriter.h"
#include "framework/server/Request.h"
#include "framework/tools/EnumTools.h"
#include "framework/tools/Log.h"
#include "platform/Folders.h"
#include "platform/http/LoggedUrl.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

namespace Quorvanel::Common {
namespace {

namespace fs = std::filesystem;

// The order of the list is the priority of the lookup. BOTH puts the downloaded path first, so a
// usable download wins over the bundled file, which serves as the fallback.
std::vector<fs::path> CandidatesOf(const std::string& filename, ConfigWithDownloadableContentSource source) {
    switch (source) {
        case ConfigWithDownloadableContentSource::BOTH:
            return {DownloadableConfigFiles::GetConfigDownloadedFilePath(filename),
                    DownloadableConfigFiles::GetConfigBundledFilePath(filename)};
        case ConfigWithDownloadableContentSource::DOWNLOAD:
            return {DownloadableConfigFiles::GetConfigDownloadedFilePath(filename)};
        case ConfigWithDownloadableContentSource::BUNDLE:
            return {DownloadableConfigFiles::GetConfigBundledFilePath(filename)};
    }
    // Reached only with a value outside the three enumerators, since each case above returns.
    throw Engine::NotImplementedException("Missing implementation for source " + EnumTools::GetName(source));
}

// Runs on a worker thread: none when there is no file; throws for a file that is not a record.
std::optional<ConfigWithDownloadableContent> ReadRecord(const fs::path& path) {
    // The error_code overload reports a failed status query as false instead of throwing, so a
    // path that cannot be examined counts as having no file.
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        return std::nullopt;
    }
    // Binary mode hands the parser the bytes as stored, without newline translation. A file that
    // exists but does not open throws, which keeps it apart from a missing one.
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        throw Engine::IOException("Cannot open \"" + path.string() + "\"");
    }
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of a string.
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return Engine::ParseExternalJson(text).get<ConfigWithDownloadableContent>();
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

fs::path DownloadableConfigFiles::GetConfigDownloadedFilePath(const std::string& filename) {
    // Building the path also registers the filename, so lookups and deletions register it as well
    // as saves.
    Platform::Folders::RegisterPersistentEntry(filename);
    return Platform::Folders::PersistentData() / filename;
}

fs::path DownloadableConfigFiles::GetConfigBundledFilePath(const std::string& filename) {
    return Platform::Folders::StreamingAssets() / filename;
}

// Arguments are taken by value so that the coroutine frame owns them across the awaits. A copy
// that is missing, unreadable or rejected moves the search on to the next candidate. With BOTH, a
// corrupt download and a good bundled file, the first pass logs the error and the second returns
// the bundled record.
Engine::Task<std::optional<ConfigWithDownloadableContent>> DownloadableConfigFiles::TryGetLocalConfig(
    std::string filename, ConfigWithDownloadableContentSource source, Parser parser) {
    // Named, not a temporary of the loop: the candidates must outlive the awaits inside it.
    const std::vector<fs::path> candidates = CandidatesOf(filename, source);
    for (const fs::path& candidate : candidates) {
        std::optional<ConfigWithDownloadableContent> record;
        try {
            // Each awaited task is a named local: GCC 12 destroys temporaries of a co_await expression twice.
            auto reading = Engine::RunOnWorker([candidate] { return ReadRecord(candidate); });
            record = co_await reading;
        } catch (...) {
            Log::Exception(
                Engine::Exception("RemoteConfigManager: cannot read the config " + candidate.string(),
                                  std::current_exception()));
            continue;
        }
        // An empty record means there was no file, which is normal for the downloaded path before
        // the first download, so it is logged as information and not as an error.
        if (!record) {
            Log::Info("RemoteConfigManager: no config at " + candidate.string());
            continue;
        }
        Log::Info("RemoteConfigManager: Got config from " + candidate.string() + " using File.");
        // The parser runs during the search, so it may see and reject one copy before it accepts
        // the next. Rejection means an exception derived from std::exception; anything else thrown
        // here leaves the search.
        if (parser) {
            try {
                parser(*record);
            } catch (const std::exception& error) {
                Log::Error("RemoteConfigManager: the config " + candidate.string() +
                           " was rejected: " + error.what());
                continue;
            }
        }
        co_return record;
    }
    co_return std::nullopt;
}

Engine::Task<ConfigWithDownloadableContent> DownloadableConfigFiles::GetLocalConfig(
    std::string filename, ConfigWithDownloadableContentSource source, Parser parser) {
    auto search = TryGetLocalConfig(filename, source, std::move(parser));
    auto record = co_await search;
    if (!record) {
        throw Engine::IOException("No usable local config " + filename + " for the source " +
                                  EnumTools::GetName(source) +
                                  ": the file must be present in the built-in data folder at least");
    }
    co_return *record;
}

void DownloadableConfigFiles::UpdateConfigWithDownloadableContentFromRemote(std::string filename,
                                                                            std::string configKey,
                                                                            Parser completionCallback,
                                                                            AcceptedCheck isAccepted) {
    // Nobody awaits this task, so the caller learns the outcome only through the callback and the
    // log.
    UpdateConfig(std::move(filename), std::move(configKey), std::move(completionCallback),
                 std::move(isAccepted))
        .Forget();
}

// Each early return comes before the write, so an update that stops there leaves the files as they
// were. The task finishes in the same way whether the copy was current, the download failed or the
// record was invalid; only the log tells these apart.
Engine::Task<void> DownloadableConfigFiles::UpdateConfig(std::string filename, std::string configKey,
                                                         Parser completionCallback,
                                                         AcceptedCheck isAccepted) {
    std::optional<ConfigWithDownloadableContent> remote;
    try {
        remote = RemoteConfigManager::GetObject<ConfigWithDownloadableContent>(configKey);
    } catch (...) {
        // A record that fails to convert is handled like one that is absent.
        remote.reset();
    }
    const char* environment = ToString(RemoteConfigManager::Environment());
    if (!remote) {
        Log::Warning(fmt::format("No config found in remote config for {0} in env {1}. ABORTING...",
                                 configKey, environment));
        co_return;
    }
    if (!remote->IsValid()) {
        Log::Warning(fmt::format("Invalid config found in remote config for {0} in env {1}. ABORTING...",
                                 configKey, environment));
        co_return;
    }
    // No parser is passed, so the first readable copy is returned even if the feature could not
    // use it. If isAccepted then refuses a downloaded copy, the bundled one is not considered and
    // a new download follows.
    auto search = TryGetLocalConfig(filename, ConfigWithDownloadableContentSource::BOTH);
    const auto local = co_await search;
    // The order matters: local is tested before it is dereferenced, and isAccepted is asked only
    // about a valid copy whose content matches the remote record. An empty isAccepted counts as
    // agreement.
    if (local && local->IsValid() && local->SameContentAs(*remote) && (!isAccepted || isAccepted(*local))) {
        co_return;
    }
    const std::string url = remote->url;
    // Checked only once a download is needed, so a copy that is already current never leads to a
    // refusal message about its url.
    if (!IsAllowedDownloadUrl(url)) {
        Log::Error("Refusing to download config from " + UrlForLog(url) +
                   ": only https:// addresses are allowed");
        co_return;
    }
    Log::Info("Downloading config from " + UrlForLog(url) + "...");
    auto request = Request::Get(url, Headers{});
    const auto answer = co_await request;
    if (answer.error.hasError) {
        Log::Error("Error while downloading config from " + UrlForLog(url) + " : " +
                   Engine::Excerpt(answer.error.message));
        co_return;
    }
    // Starting from the remote record keeps its other fields in the saved file; only the content
    // is replaced by the response body.
    ConfigWithDownloadableContent downloaded = *remote;
    downloaded.content = answer.data;
    try {
        // Must run before the save, so that rejected content never replaces the existing file. Any
        // exception counts as a rejection, including the std::bad_function_call thrown by an empty
        // callback.
        completionCallback(downloaded);
    } catch (...) {
        Log::Exception(Engine::Exception(
            "The config downloaded from " + UrlForLog(url) + " was rejected; it is not saved",
            std::current_exception()));
        co_return;
    }
    const fs::path path = GetConfigDownloadedFilePath(filename);
    Log::Info("Config downloaded & validated, saving it to " + path.string() + "...");
    try {
        // The JSON text is produced while the capture is initialised, before the worker starts,
        // and the path is copied, so the worker uses nothing from this frame.
        auto writing = Engine::RunOnWorker(
            [path, text = nlohmann::json(downloaded).dump()] { AtomicFileWriter::Write(path, text); });
        co_await writing;
    } catch (...) {
        // The callback has already taken the new content, so a failed save is only logged and the
        // callback is not told.
        Log::Exception(
            Engine::Exception("Fail to save the config " + path.string(), std::current_exception()));
    }
}

void DownloadableConfigFiles::DeleteLocalConfig(std::string filename) {
    DeleteLocalConfigAsync(std::move(filename)).Forget();
}

// The two copies are handled independently: an exception while removing the first is logged and
// the second is still tried.
Engine::Task<void> DownloadableConfigFiles::DeleteLocalConfigAsync(std::string filename) {
    const std::vector<fs::path> paths{GetConfigDownloadedFilePath(filename),
                                      GetConfigBundledFilePath(filename)};
    for (const fs::path& path : paths) {
        std::error_code error;
        if (!fs::is_regular_file(path, error)) {
            continue;
        }
        try {
            auto deleting = Engine::RunOnWorker([path] { fs::remove(path); });
            co_await deleting;
            Log::Info("Deleted local config " + path.string());
        } catch (...) {
            Log::Exception(Engine::Exception("Fail to delete the local config " + path.string(),
                                             std::current_exception()));
        }
    }
}

bool DownloadableConfigFiles::IsAllowedDownloadUrl(const std::string& url) {
    const std::string lower = Lower(url);
    if (lower.starts_with("https://")) {
        // The prefix has 8 characters, so a bare scheme with nothing behind it is refused.
        return lower.size() > 8;
    }
    if (!lower.starts_with("http://")) {
        return false;
    }
    const std::string rest = lower.substr(7);
    std::string host;
    if (rest.starts_with("[")) {
        // A bracketed IPv6 host contains colons, so it is cut after the closing bracket and not at
        // the first colon: "[::1]:8080/x" yields "[::1]". Without a closing bracket the whole rest
        // is taken, which then matches none of the accepted hosts.
        host = rest.substr(0, rest.find(']') == std::string::npos ? rest.size() : rest.find(']') + 1);
    } else {
        host = rest.substr(0, rest.find_first_of(":/?#"));
    }
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

std::string DownloadableConfigFiles::UrlForLog(const std::string& url) { return Platform::UrlForLog(url); }

} // namespace Quorvanel::Common
