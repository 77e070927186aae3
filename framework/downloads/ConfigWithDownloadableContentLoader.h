#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "framework/downloads/ConfigWithDownloadableContent.h"
#include "framework/tools/InitializationState.h"

#include <map>
#include <optional>
#include <string>

namespace Quorvanel::Common {

// The life cycle of one downloadable config: parse the best local copy at start-up, then in the
// background and after every fetch of the remote configuration download a new content when the
// record names another one, hand it to the feature's parser and keep it as the downloaded copy.
class ConfigWithDownloadableContentLoader {
public:
    virtual ~ConfigWithDownloadableContentLoader() = default;

    // For each loader's key, the name of the config it parsed last (read by analytics).
    static std::map<std::string, std::string>& RemoteConfigKeysToConfigurationNames();

    virtual std::string RemoteConfigKey() const = 0;
    virtual Engine::Task<void> Initialize();
    // The engine disabled the asset: state None and no more updates on fetches.
    virtual void OnUnload();

    std::string FileName() const { return RemoteConfigKey() + ".json"; }
    InitializationState GetInitializationState() const { return state_; }

    // Parses the downloaded copy, else the built-in one; a copy the parser rejects counts as absent.
    Engine::Task<bool> ParseAnyConfig();
    // The parser, then the bookkeeping of what was parsed; a parser failure propagates and records nothing.
    void ParseConfigThenRegisterKey(const ConfigWithDownloadableContent& config);
    // The update of Initialize and of every fetch, as a task (tests).
    Engine::Task<void> UpdateFromRemote();

    // Developer tools: refresh the built-in copy from the DEV or the PROD record.
    Engine::Task<void> BundleLastDev();
    Engine::Task<void> BundleLastProd();

protected:
    // Throws for a content the feature cannot use.
    virtual void ParseConfig(const ConfigWithDownloadableContent& config) = 0;

private:
    Engine::Task<void> BundleLast(int environment);
    void OnSaveManagerReset();
    void SubscribeToReset();

    InitializationState state_ = InitializationState::None;
    Engine::Subscription fetchedSubscription_;
    Engine::Subscription resetSubscription_;
    // The content the parser accepted last; a local copy counts as current only when it is this one.
    std::optional<ConfigWithDownloadableContent> parsed_;
};

} // namespace Quorvanel::Common
