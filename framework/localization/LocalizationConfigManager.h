#pragma once

#include "engine/core/Event.h"
#include "framework/downloads/ConfigWithDownloadableContentLoader.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/LocalizationService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

// The translations of the game: the downloadable config "localizationConfig" holds a CSV table of
// terms and languages that becomes a language source of the localization service. Lookups fall back
// to a given text and log the miss.
class LocalizationConfigManager final : public ConfigWithDownloadableContentLoader,
                                        public Platform::ILocalizationParamsProvider {
public:
    using GlobalParamValueGetter = std::function<std::optional<std::string>(const std::string& param)>;

    // The device preference that keeps the player's chosen language across launches.
    static constexpr const char* CHOSEN_LANGUAGE_KEY = "chosenLanguageCode";

    static LocalizationConfigManager& Instance();
    static void ResetForTests();

    // Makes the language (by name or code) current and keeps it for the next launches; false, with
    // nothing changed, when no loaded table has it.
    static bool ChooseLanguage(std::string_view nameOrCode);

    std::string RemoteConfigKey() const override { return "localizationConfig"; }
    Engine::Task<void> Initialize() override;
    void OnUnload() override;

    // The translation in the current language, or the fallback (with an exception line in the log).
    std::string GetLocalizedValue(const std::string& key, const std::string& fallbackValue);
    // Raised with the term after each lookup that answered its fallback; it outlives the manager's
    // instance, so a test can fail its run on any missing term. Main thread only.
    static Engine::EventSource<const std::string&>& TermMissing();
    std::optional<std::string> GetParameterValue(const std::string& param) override;

    GlobalParamValueGetter GetGlobalParamValue;

protected:
    void ParseConfig(const ConfigWithDownloadableContent& config) override;

private:
    Platform::LanguageSource& SourceData();
    // The chosen language once a table has it; a kept choice no table knows leaves the current one.
    static void RestoreChosenLanguage();

    std::shared_ptr<Platform::LanguageSource> sourceData_;
};

} // namespace Quorvanel::Common
