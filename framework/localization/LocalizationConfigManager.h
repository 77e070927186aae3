#pragma once

#include "framework/downloads/ConfigWithDownloadableContentLoader.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/LocalizationService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quorvanel::Common {

// The translations of the game: the downloadable config "localizationConfig" holds a CSV table of
// terms and languages that becomes a language source of the localization service. Lookups fall back
// to a given text and log the miss.
class LocalizationConfigManager final : public ConfigWithDownloadableContentLoader,
                                        public Platform::ILocalizationParamsProvider {
public:
    using GlobalParamValueGetter = std::function<std::optional<std::string>(const std::string& param)>;

    static LocalizationConfigManager& Instance();
    static void ResetForTests();

    std::string RemoteConfigKey() const override { return "localizationConfig"; }
    Engine::Task<void> Initialize() override;
    void OnUnload() override;

    // The translation in the current language, or the fallback (with an exception line in the log).
    std::string GetLocalizedValue(const std::string& key, const std::string& fallbackValue);
    std::optional<std::string> GetParameterValue(const std::string& param) override;

    GlobalParamValueGetter GetGlobalParamValue;

protected:
    void ParseConfig(const ConfigWithDownloadableContent& config) override;

private:
    Platform::LanguageSource& SourceData();

    std::shared_ptr<Platform::LanguageSource> sourceData_;
};

} // namespace Quorvanel::Common
