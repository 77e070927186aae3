/*
 * Chooses the picture address for the current language and turns a JSON value into a home page.
 */
#include "game/home/screen/HomeInfoSlideShowPageConfig.h"

#include "platform/localization/LocalizationService.h"

namespace Quorvanel::Zolto {

std::string HomeInfoSlideShowPageConfig::LocalizedUrl() const {
    if (localizedUrls) {
        const std::string& language = Platform::LocalizationService::Instance().CurrentLanguageCode();
        if (const auto found = localizedUrls->find(language); found != localizedUrls->end())
            return found->second;
    }
    return url;
}

BaseHomeScreen::Page PageFromJsonValue(const nlohmann::json& value) {
    using Page = BaseHomeScreen::Page;
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // Shop is the upper bound of the accepted numbers. Reading 64 bits before the check keeps
        // a huge number from being narrowed into a valid page.
        return number >= 0 && number <= static_cast<int>(Page::Shop) ? static_cast<Page>(number) : Page::None;
    }
    if (value.is_string()) {
        const auto name = value.get<std::string>();
        for (const Page page :
             {Page::Tournament, Page::Leaderboard, Page::Main, Page::Collection, Page::Shop}) {
            // Names are compared exactly, letter case included.
            if (BaseHomeScreen::PageName(page) == name)
                return page;
        }
    }
    return Page::None;
}

} // namespace Quorvanel::Zolto
