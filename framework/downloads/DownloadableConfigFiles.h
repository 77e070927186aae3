#pragma once

#include "engine/core/Task.h"
#include "framework/downloads/ConfigWithDownloadableContent.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Quorvanel::Common {

// The file side of the downloadable configs: the downloaded copy in the persistent data folder, the
// built-in copy in the built-in data folder (StreamingAssets), and the update of a config from the
// record of the remote configuration. Files are read, parsed, written and deleted on worker threads;
// everything else runs on the main thread.
class DownloadableConfigFiles {
public:
    // The feature's parser: throws for a content it cannot use.
    using Parser = std::function<void(const ConfigWithDownloadableContent&)>;
    // Whether a local copy is one the feature's parser accepted.
    using AcceptedCheck = std::function<bool(const ConfigWithDownloadableContent&)>;

    static std::filesystem::path GetConfigDownloadedFilePath(const std::string& filename);
    static std::filesystem::path GetConfigBundledFilePath(const std::string& filename);

    // The first copy, in the order of the source, that can be read as a record. With a parser, a copy
    // the parser rejects is logged and counts as absent, and the parser has taken the returned copy.
    static Engine::Task<std::optional<ConfigWithDownloadableContent>> TryGetLocalConfig(
        std::string filename, ConfigWithDownloadableContentSource source, Parser parser = {});
    // As TryGetLocalConfig, failing when no copy is found.
    static Engine::Task<ConfigWithDownloadableContent> GetLocalConfig(
        std::string filename, ConfigWithDownloadableContentSource source, Parser parser = {});

    // Starts the update of one config and returns at once. A download happens only when the remote
    // record names another content than the local copy (one that isAccepted confirms, when given); the
    // download is handed to completionCallback and written as the downloaded copy only when it accepts it.
    static void UpdateConfigWithDownloadableContentFromRemote(std::string filename, std::string configKey,
                                                              Parser completionCallback,
                                                              AcceptedCheck isAccepted = {});
    // The same as a task, for callers that wait for the outcome (tests, tools).
    static Engine::Task<void> UpdateConfig(std::string filename, std::string configKey,
                                           Parser completionCallback, AcceptedCheck isAccepted = {});

    // Starts the deletion of the downloaded and the built-in copy and returns at once.
    static void DeleteLocalConfig(std::string filename);
    static Engine::Task<void> DeleteLocalConfigAsync(std::string filename);

    // https, or plain http to this device only.
    static bool IsAllowedDownloadUrl(const std::string& url);
    // The url without credentials, query or control characters, for log lines (Platform::UrlForLog).
    static std::string UrlForLog(const std::string& url);
};

} // namespace Quorvanel::Common
