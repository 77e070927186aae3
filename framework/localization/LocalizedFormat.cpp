/*
 * Fills the placeholders of translated texts so that a faulty translation does not stop the text
 * from being shown. The translation is tried first, then the built-in text, then the built-in text
 * unfilled. The forms with a single value wrap it as placeholder {0} and pass it on.
 */
#include "framework/localization/LocalizedFormat.h"

#include "engine/core/TextExcerpt.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/tools/Log.h"

#include <exception>

namespace Quorvanel::Common {

std::string LocalizedFormat::Fill(std::string_view text, std::string_view builtIn,
                                  const TemplateValues& values) {
    try {
        return StringExtension::FormatWithTemplate(text, values);
    } catch (const std::exception& error) {
        Log::Warning("The text \"" + Engine::Excerpt(text) + "\" cannot be filled (" + error.what() +
                     "); the built-in text is shown. Action: give it only plain placeholders such as {0}");
    }
    try {
        return StringExtension::FormatWithTemplate(builtIn, values);
    } catch (const std::exception&) {
        // The last resort shows the placeholders as they are instead of throwing.
        return std::string(builtIn);
    }
}

std::string LocalizedFormat::Fill(std::string_view text, std::string_view builtIn, std::string_view value) {
    return Fill(text, builtIn, TemplateValues{{"0", std::string(value)}});
}

std::string LocalizedFormat::Translate(const std::string& term, const std::string& builtIn,
                                       const TemplateValues& values) {
    // The built-in text goes in twice: once for a term without translation, once for a translation
    // that cannot be filled.
    return Fill(LocalizationConfigManager::Instance().GetLocalizedValue(term, builtIn), builtIn, values);
}

std::string LocalizedFormat::Translate(const std::string& term, const std::string& builtIn,
                                       std::string_view value) {
    return Translate(term, builtIn, TemplateValues{{"0", std::string(value)}});
}

} // namespace Quorvanel::Common
