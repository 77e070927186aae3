#pragma once

#include "engine/core/Event.h"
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
    // Raises LanguageChanged when the code changes.
    void SetCurrentLanguageCode(std::string code);

    // The names of the sources' languages, each once, in the order the sources list them.
    std::vector<std::string> LanguageNames() const;
    // The name of the current language, or its code when no source knows it.
    std::string CurrentLanguage() const;
    // Makes the language of that name (or code) current; false, and nothing changes, when no source
    // knows it.
    bool SetCurrentLanguage(std::string_view nameOrCode);
    // After the current language changed: localized texts look their terms up again.
    Engine::EventSource<>& LanguageChanged() { return languageChanged_; }

    // Each call adds the source once more; a lookup takes the first source that knows the term.
    void AddSource(std::shared_ptr<LanguageSource> source) { sources_.push_back(std::move(source)); }
    void AddParameterProvider(ILocalizationParamsProvider* provider);
    void RemoveParameterProvider(ILocalizationParamsProvider* provider);
    bool HasParameterProvider(const ILocalizationParamsProvider* provider) const;

    // The term's translation in the current language with its "{[NAME]}" parameters filled in by the
    // providers (a parameter no provider knows stays as written). In a right-to-left language the text
    // is then put in the visual order that the UI draws (Engine::RightToLeftText: numbers keep their
    // order, no line-length limit); a text handed to a service that orders it itself (a system
    // notification) asks for it unfixed.
    bool TryGetTranslation(std::string_view term, std::string& translation, bool applyParameters = true,
                           bool fixRightToLeft = true) const;

    // Whether the current language is written from right to left (Hebrew, Arabic, Persian, ...).
    bool IsRightToLeft() const { return rightToLeft_; }
    // By its code ("he", "ar-EG", "az-Arab"), from ICU's likely scripts.
    static bool IsRightToLeftLanguage(std::string_view code);

    void ResetForTests();

private:
    std::string ApplyParameters(std::string text) const;
    const LanguageData* FindLanguage(std::string_view nameOrCode) const;

    bool initialized_ = false;
    std::string currentLanguageCode_ = "en";
    // IsRightToLeftLanguage(currentLanguageCode_), asked once a language instead of at every translation
    bool rightToLeft_ = false;
    std::vector<std::shared_ptr<LanguageSource>> sources_;
    std::vector<ILocalizationParamsProvider*> providers_;
    Engine::Event<> languageChanged_;
};

} // namespace Platform
