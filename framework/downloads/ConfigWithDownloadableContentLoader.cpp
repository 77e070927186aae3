/*
 * Keeps one config current from three sources: local copies, the remote record and the content it
 * points to. Initialize parses a local copy, then starts an update in the background and repeats
 * it after each remote fetch. Local and updated contents both go through
 * ParseConfigThenRegisterKey, which sets parsed_, and the update compares local copies with that.
 * The bundling tools take a separate path through BundleLast, which downloads, validates and
 * writes the built-in file without touching parsed_.
 */
#include "framework/downloads/ConfigWithDownloadableContentLoader.h"

#include "engine/core/Application.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/downloads/DownloadableConfigFiles.h"
#include "framework/saves/AtomicFileWriter.h"
#include "framework/saves/SaveManager.h"
#include "framework/server/Request.h"
#include "framework/tools/Log.h"
#include "framework/tools/TypeNames.h"
#include "platform/CrashReporter.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <typeinfo>

namespace Quorvanel::Common {
namespace {

std::string DynamicTypeName(const ConfigWithDownloadableContentLoader& loader) {
    int status = 0;
    // The demangled text is allocated with malloc, hence the free below, which also accepts null.
    // If demangling fails, the raw name is used.
    char* demangled = abi::__cxa_demangle(typeid(loader).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : typeid(loader).name();
    std::free(demangled);
    // Drops the namespaces: A::B::Loader becomes Loader.
    if (const auto colon = name.rfind("::"); colon != std::string::npos) {
        name = name.substr(colon + 2);
    }
    return name;
}

} // namespace

std::map<std::string, std::string>&
ConfigWithDownloadableContentLoader::RemoteConfigKeysToConfigurationNames() {
    // One table shared by all loaders, created on first use.
    static std::map<std::string, std::string> names;
    return names;
}

Engine::Task<void> ConfigWithDownloadableContentLoader::Initialize() {
    const std::string typeName = DynamicTypeName(*this);
    Log::Info("Initializing " + typeName + "...");
    // A second call returns at once, without waiting for a first one that is still parsing.
    if (state_ != InitializationState::None) {
        Log::Info(
            fmt::format("Initializing {0} already in progress... (state: {1})", typeName, ToString(state_)));
        co_return;
    }
    state_ = InitializationState::IsInitializing;
    auto parsing = ParseAnyConfig();
    if (!co_await parsing) {
        Log::Info("Missing or broken bundled configuration.");
    }
    // Reached even when no local copy could be parsed, so this state does not prove that a config
    // is present; parsed_ tells that.
    state_ = InitializationState::Initialized;
    // Not awaited, so Initialize does not wait for the network.
    UpdateFromRemote().Forget();
    // A save reset leaves this subscription in place, so the Initialize that follows must not add
    // a second one.
    if (!fetchedSubscription_.Connected()) {
        fetchedSubscription_ =
            RemoteConfigManager::Fetched().Subscribe([this] { UpdateFromRemote().Forget(); });
    }
    SubscribeToReset();
}

void ConfigWithDownloadableContentLoader::OnUnload() {
    state_ = InitializationState::None;
    // parsed_ is kept, so a later update still knows which content is in use.
    fetchedSubscription_.Reset();
}

Engine::Task<bool> ConfigWithDownloadableContentLoader::ParseAnyConfig() {
    Log::Info("Parsing any config file possible...");
    try {
        // A named task: GCC 12 destroys temporaries of a co_await expression twice.
        auto search = DownloadableConfigFiles::GetLocalConfig(
            FileName(), ConfigWithDownloadableContentSource::BOTH,
            [this](const ConfigWithDownloadableContent& config) { ParseConfigThenRegisterKey(config); });
        co_await search;
        co_return true;
    } catch (const std::exception& error) {
        // The failure ends here as a log entry and a false result, which lets Initialize carry on
        // to the remote update.
        Log::Error(error.what());
    }
    co_return false;
}

void ConfigWithDownloadableContentLoader::ParseConfigThenRegisterKey(
    const ConfigWithDownloadableContent& config) {
    ParseConfig(config);
    // Set only once ParseConfig has returned, so a rejected content never counts as the current
    // one.
    parsed_ = config;
    RemoteConfigKeysToConfigurationNames()[RemoteConfigKey()] = config.name;
    if (!Engine::Application::Instance().IsBatchMode()) {
        Platform::CrashReporter::Current().SetCustomKey(RemoteConfigKey(), config.name + ":" + config.url);
    }
}

Engine::Task<void> ConfigWithDownloadableContentLoader::UpdateFromRemote() {
    auto update = DownloadableConfigFiles::UpdateConfig(
        FileName(), RemoteConfigKey(),
        [this](const ConfigWithDownloadableContent& config) { ParseConfigThenRegisterKey(config); },
        [this](const ConfigWithDownloadableContent& local) {
            // Compares name and url, not the content itself. With nothing parsed yet, no local
            // copy counts as current.
            return parsed_.has_value() && parsed_->SameContentAs(local);
        });
    co_await update;
}

Engine::Task<void> ConfigWithDownloadableContentLoader::BundleLastDev() {
    auto bundling = BundleLast(static_cast<int>(Env::DEV));
    co_await bundling;
}

Engine::Task<void> ConfigWithDownloadableContentLoader::BundleLastProd() {
    auto bundling = BundleLast(static_cast<int>(Env::PROD));
    co_await bundling;
}

Engine::Task<void> ConfigWithDownloadableContentLoader::BundleLast(int environmentValue) {
    const Env environment = static_cast<Env>(environmentValue);
    const std::string typeName = DynamicTypeName(*this);
    const std::string key = RemoteConfigKey();
    // Checked before the deletion below, since an empty key would make the file name just .json.
    if (key.empty()) {
        throw Engine::InvalidOperationException(
            fmt::format("{0} cannot bundle its last {1} config without a key. Action: set a "
                        "RemoteConfigKey on the loader's asset",
                        typeName, ToString(environment)));
    }
    // Runs before the record is looked up, so a later throw does not bring back what is deleted
    // here.
    auto deleting = DownloadableConfigFiles::DeleteLocalConfigAsync(FileName());
    co_await deleting;
    Log::Info(fmt::format("Bundling {0} last {1} config with {2}...", typeName, ToString(environment), key));
    // The environment is global to RemoteConfigManager, so it is switched for this one lookup and
    // then put back. No co_await lies in between, so this coroutine cannot be suspended with the
    // wrong environment set.
    const Env remembered = RemoteConfigManager::Environment();
    RemoteConfigManager::SetEnvironment(environment);
    std::optional<ConfigWithDownloadableContent> record;
    try {
        record = RemoteConfigManager::GetObject<ConfigWithDownloadableContent>(key);
    } catch (...) {
        // Swallowing the failure makes sure the environment is restored; the empty record is then
        // reported by the check below.
        record.reset();
    }
    RemoteConfigManager::SetEnvironment(remembered);
    if (!record || !record->IsValid()) {
        throw Engine::InvalidOperationException(
            fmt::format("{0} found no valid record under {1}. Action: add an entry {1} with a name "
                        "and a url in the production remote configuration",
                        typeName, key));
    }
    // A refused address ends the tool before any request is made.
    if (!DownloadableConfigFiles::IsAllowedDownloadUrl(record->url)) {
        throw Engine::InvalidOperationException(typeName + " refuses to download " +
                                                DownloadableConfigFiles::UrlForLog(record->url) +
                                                ": only https:// addresses are allowed");
    }
    Log::Info("Downloading config from " + DownloadableConfigFiles::UrlForLog(record->url) + "...");
    auto request = Request::Get(record->url, Headers{});
    const auto answer = co_await request;
    if (answer.error.hasError) {
        throw Engine::IOException(typeName + " cannot download " +
                                  DownloadableConfigFiles::UrlForLog(record->url) + ": " +
                                  answer.error.message);
    }
    // Replaces whatever content the remote record carried; name and url stay as they were.
    record->content = answer.data;
    // Called directly, as validation: a throw keeps the content from being written, and neither
    // parsed_ nor the table of names changes.
    ParseConfig(*record);
    const auto path = DownloadableConfigFiles::GetConfigBundledFilePath(FileName());
    Log::Info("config downloaded & validated, saving it to file://" + path.string() + "...");
    // The whole record is written, in the form from_json reads. dump throws on text that is not
    // valid UTF-8, and as an argument it runs before Write starts.
    AtomicFileWriter::Write(path, nlohmann::json(*record).dump());
}

void ConfigWithDownloadableContentLoader::SubscribeToReset() {
    resetSubscription_ = SaveManager::OnReset().Subscribe([this] { OnSaveManagerReset(); });
}

void ConfigWithDownloadableContentLoader::OnSaveManagerReset() {
    // Dropped here and subscribed again by the next Initialize, which state None lets run in full.
    // Until then remote fetches still trigger updates.
    resetSubscription_.Reset();
    state_ = InitializationState::None;
}

} // namespace Quorvanel::Common
