#pragma once

#include "engine/core/Task.h"
#include "game/app/RedirectionConfig.h"

#include <string>

namespace Quorvanel::Zolto {

// Turns a redirection target written in data into the screen, home page, popup, news or web page it
// names (an event target opens the running edition's popup). Screens and popups are looked up among the
// registered templates only; a web page must be an absolute http or https address. A refused target logs why
// and opens nothing.
class NewsRedirection {
public:
    static constexpr const char* HOME_SCREEN_TARGET = "Screen_HomeScreen";
    static constexpr const char* NO_ADS_PACK_POPUP_NAME = "Popup_FlashOfferNoAdsPackPopup";
    static constexpr const char* STARTER_PACK_POPUP_NAME = "Popup_FlashOfferStarterPackPopup";
    static constexpr const char* NEWS_POPUP_PREFIX = "NewsPopup_";
    static constexpr const char* EVENT_POPUP_PREFIX = "Popup_Event";
    static constexpr const char* POPUP_PREFIX = "Popup_";
    static constexpr const char* SCREEN_PREFIX = "Screen_";
    static constexpr const char* WEBPAGE_TARGET = "Webpage";
    static constexpr const char* AVATAR_PREFIX = "Avatar_";
    static constexpr const char* DICE_SKIN_PREFIX = "DiceSkin_";
    static constexpr int COLLECTION_PAGE = 4;

    // Fails on an unknown target and on a news id that is not in the list.
    [[nodiscard]] static Engine::Task<void> Run(RedirectionConfig config);

    // The collection item the home screen focuses: set only for the Collection page with an element.
    static std::string FocusName(const RedirectionConfig& config);
    static bool IsWebAddress(const std::string& address);

private:
    [[nodiscard]] static Engine::Task<void> GoHome(RedirectionConfig config);
    [[nodiscard]] static Engine::Task<void> OpenNews(std::string id);
    [[nodiscard]] static Engine::Task<void> OpenPopup(std::string name);
    [[nodiscard]] static Engine::Task<void> OpenScreen(std::string name);
    // The running edition's progression popup when joined, else its onboarding popup; nothing when no
    // edition runs.
    [[nodiscard]] static Engine::Task<void> OpenEventPopup(std::string target);
    static void OpenWebpage(const std::string& address);
};

} // namespace Quorvanel::Zolto
