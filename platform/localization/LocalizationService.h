#pragma once

#include "platform/localization/LanguageSource.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Supplies the values of global parameters written "{[NAME]}" inside translations.
class ILocalizationParamsProvider {
public:
    virtual ~ILocalizationParamsProvider() = default;
    virtual std::optional<std::string> GetParameterValue(const std::string& param) = 0;
};

// The device's localization service: language sources, the current language, parameter providers
// and term lookups. Main thread only.
class LocalizationService {
public:
    static LocalizationService& Instance();

    void Initialize() { initialized_ = true; }
    bool IsInitialized() const { return initialized_; }

    const std::string& CurrentLanguageCode() const { return currentLanguageCode_; }
    void SetCurrentLanguageCode(std::string code) { currentLanguageCode_ = std::move(code); }

    // Each call adds the source once more; a lookup takes the first source that knows the term.
    void AddSource(std::shared_ptr<LanguageSource> source) { sources_.push_back(std::move(source)); }
    void AddParameterProvider(ILocalizationParamsProvider* provider);
    void RemoveParameterProvider(ILocalizationParamsProvider* provider);
    bool HasParameterProvider(const ILocalizationParamsProvider* provider) const;

    // The term's translation in the current language with its "{[NAME]}" parameters filled in by the
    // providers (a parameter no provider knows stays as written).
    bool TryGetTranslation(std::string_view term, std::string& translation,
                           bool applyParameters = true) const;

    void ResetForTests();

private:
    std::string ApplyParameters(std::string text) const;

    bool initialized_ = false;
    std::string currentLanguageCode_ = "en";
    std::vector<std::shared_ptr<LanguageSource>> sources_;
    std::vector<ILocalizationParamsProvider*> providers_;
};

} // namespace Platform
