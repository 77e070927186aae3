#include "game/news/News.h"

#include "framework/localization/LocalizedDate.h"
#include "framework/tools/Log.h"
#include "platform/localization/LocalizationService.h"

namespace Quorvanel::Zolto {

namespace {

constexpr const char* FALLBACK_LANGUAGE = "en";

// Read leniently in the device's culture (ISO 8601 included); a date written in UTC is compared and
// shown in the device's local time.
std::optional<Common::DateTime> ParseDate(const std::string& text) {
    return Common::LocalizedDate::TryParse(text);
}

} // namespace

Common::DateTime News::GetDateTime() const { return ParseDate(date).value_or(Common::DateTime::MinValue()); }

std::string News::LocalizedDate() const {
    const auto parsed = ParseDate(date);
    return parsed ? Common::LocalizedDate::ShortDate(*parsed) : date;
}

std::string News::TryGetLocalizedValue(const std::optional<LocalizedTexts>& texts) const {
    if (texts) {
        const auto& language = Platform::LocalizationService::Instance().CurrentLanguageCode();
        if (const auto found = texts->find(language); found != texts->end() && !found->second.empty())
            return found->second;
        if (const auto english = texts->find(FALLBACK_LANGUAGE); english != texts->end())
            return english->second;
    }
    Common::Log::Error("No localised values found for news " + id);
    return {};
}

} // namespace Quorvanel::Zolto
