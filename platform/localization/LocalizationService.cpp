/*
 * Answers translation lookups for the current language across several sources, asked in order
 * until one has a text. A found text may then pass through two optional steps: parameter providers
 * fill its placeholders, and right-to-left languages get it in visual order. The current code
 * drives everything: changing it recomputes the direction and then notifies listeners. Sources and
 * providers are both tried in the order in which they are stored.
 */
#include "platform/localization/LocalizationService.h"

#include "engine/core/ServiceResets.h"
#include "engine/ui/RightToLeftText.h"

#include <unicode/locid.h>

#include <algorithm>

namespace Platform {

LocalizationService& LocalizationService::Instance() {
    static LocalizationService service;
    // A static initializer runs once, so the reset callback is registered at the first call only,
    // however often the instance is fetched.
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register([] { Instance().ResetForTests(); });
    return service;
}

// Null and duplicates are ignored, so one removal is enough. Only the pointer is stored, so a
// provider must be removed before it is destroyed.
void LocalizationService::AddParameterProvider(ILocalizationParamsProvider* provider) {
    if (provider != nullptr && !HasParameterProvider(provider)) {
        providers_.push_back(provider);
    }
}

void LocalizationService::RemoveParameterProvider(ILocalizationParamsProvider* provider) {
    providers_.erase(std::remove(providers_.begin(), providers_.end(), provider), providers_.end());
}

bool LocalizationService::HasParameterProvider(const ILocalizationParamsProvider* provider) const {
    return std::find(providers_.begin(), providers_.end(), provider) != providers_.end();
}

void LocalizationService::SetCurrentLanguageCode(std::string code) {
    if (code == currentLanguageCode_)
        return;
    // Code and direction are both updated before the event, so listeners that query the service
    // see the new language. Setting the same code again raises no event.
    currentLanguageCode_ = std::move(code);
    rightToLeft_ = IsRightToLeftLanguage(currentLanguageCode_);
    languageChanged_.Invoke();
}

std::vector<std::string> LocalizationService::LanguageNames() const {
    std::vector<std::string> names;
    for (const auto& source : sources_)
        for (const auto& language : source->Languages())
            if (std::find(names.begin(), names.end(), language.name) == names.end())
                names.push_back(language.name);
    return names;
}

// The first match in source order wins. The pointer leads into that source's language list, so it
// must not be kept across an import that changes the list.
const LanguageData* LocalizationService::FindLanguage(std::string_view nameOrCode) const {
    for (const auto& source : sources_)
        for (const auto& language : source->Languages())
            if (language.name == nameOrCode || (!language.code.empty() && language.code == nameOrCode))
                return &language;
    return nullptr;
}

std::string LocalizationService::CurrentLanguage() const {
    const LanguageData* language = FindLanguage(currentLanguageCode_);
    // A code that no source knows is returned as it is, in place of a name.
    return language != nullptr ? language->name : currentLanguageCode_;
}

bool LocalizationService::SetCurrentLanguage(std::string_view nameOrCode) {
    const LanguageData* language = FindLanguage(nameOrCode);
    if (language == nullptr)
        return false;
    // a language without a code is looked up by its name
    SetCurrentLanguageCode(language->code.empty() ? language->name : language->code);
    return true;
}

bool LocalizationService::TryGetTranslation(std::string_view term, std::string& translation,
                                            bool applyParameters, bool fixRightToLeft) const {
    for (const auto& source : sources_) {
        std::string text;
        if (source->TryGetTranslation(term, currentLanguageCode_, text)) {
            // Parameters go in before reordering, so the inserted values are put into visual order
            // together with the text around them.
            if (applyParameters)
                text = ApplyParameters(std::move(text));
            if (fixRightToLeft && IsRightToLeft())
                text = Engine::RightToLeftText::ToVisualOrder(text);
            translation = std::move(text);
            return true;
        }
    }
    return false;
}

bool LocalizationService::IsRightToLeftLanguage(std::string_view code) {
    if (code.empty())
        return false;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale =
        icu::Locale::forLanguageTag(icu::StringPiece(code.data(), code.size()), status);
    // A code that ICU cannot parse counts as left-to-right.
    return U_SUCCESS(status) && !locale.isBogus() && locale.isRightToLeft();
}

std::string LocalizationService::ApplyParameters(std::string text) const {
    std::size_t at = 0;
    while ((at = text.find("{[", at)) != std::string::npos) {
        const auto end = text.find("]}", at + 2);
        if (end == std::string::npos) {
            break;
        }
        // In "Hi {[NAME]}!" at is 3 and end is 9, so the name is the 4 characters from index 5.
        // With the value "Ann", 8 characters are replaced and the search goes on at 6.
        const std::string name = text.substr(at + 2, end - at - 2);
        std::optional<std::string> value;
        for (auto* provider : providers_) {
            // The first provider that returns a value wins, even if that value is an empty text.
            if ((value = provider->GetParameterValue(name))) {
                break;
            }
        }
        if (value) {
            text.replace(at, end + 2 - at, *value);
            // Moving past the value means that placeholders inside it are not expanded, so a value
            // containing its own placeholder cannot loop forever.
            at += value->size();
        } else {
            // A placeholder that no provider knows stays in the text unchanged.
            at = end + 2;
        }
    }
    return text;
}

// Assigning a new object resets the state as a whole instead of member by member, while the
// address that Instance() returned stays the same.
void LocalizationService::ResetForTests() { *this = LocalizationService(); }

} // namespace Platform
