/*
 * Routes a redirection config to one opener. Run tests the target text against fixed names and
 * prefixes, the first match wins, and it awaits the chosen opener, so its task ends only when that
 * opener is done. Popups and news are awaited until they close, while a web page is simply handed
 * to the launcher. Problems end in two ways: an unknown target or news id throws, whereas a
 * missing template, a refused address or the absence of an event is logged and the task completes
 * normally.
 */
#include "game/news/NewsRedirection.h"

#include "engine/core/Exceptions.h"
#include "engine/resources/Resources.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/BaseScreen.h"
#include "framework/ui/UIManager.h"
#include "game/app/HomeScreenRoute.h"
#include "game/events/EventPopups.h"
#include "game/events/EventsManager.h"
#include "game/news/NewsManager.h"
#include "game/news/NewsPopupPresenter.h"
#include "platform/UrlLauncher.h"

#include <string_view>

namespace Quorvanel::Zolto {

namespace {

// Only cuts by length and does not compare, so callers check starts_with first. "Popup_Shop" with
// "Popup_" gives "Shop"; a text equal to the prefix gives an empty string.
std::string After(const std::string& text, std::string_view prefix) { return text.substr(prefix.size()); }

} // namespace

// The config is taken by value, so it lives in the coroutine's frame and the reference to its
// screen stays valid across each co_await.
Engine::Task<void> NewsRedirection::Run(RedirectionConfig config) {
    const std::string& screen = config.screen;
    Common::Log::Info("Redirect config " + screen);
    // The order of the tests matters. "Screen_HomeScreen" also starts with "Screen_", and
    // "Popup_Event" targets also start with "Popup_", so the specific cases must come before the
    // general ones or they would be looked up as plain templates.
    if (screen == HOME_SCREEN_TARGET) {
        co_await GoHome(config);
    } else if (screen.starts_with(NEWS_POPUP_PREFIX)) {
        co_await OpenNews(After(screen, NEWS_POPUP_PREFIX));
    } else if (screen.starts_with(EVENT_POPUP_PREFIX)) {
        co_await OpenEventPopup(screen);
    } else if (screen.starts_with(POPUP_PREFIX)) {
        co_await OpenPopup(After(screen, POPUP_PREFIX));
    } else if (screen.starts_with(SCREEN_PREFIX)) {
        co_await OpenScreen(After(screen, SCREEN_PREFIX));
    } else if (screen == WEBPAGE_TARGET) {
        // Without an element the address is empty, which IsWebAddress refuses, so the case ends in
        // a logged error.
        OpenWebpage(config.element.value_or(""));
    } else {
        throw Engine::ArgumentException("Unknown target " + screen +
                                        ". Action: check the config or add support for it.");
    }
}

std::string NewsRedirection::FocusName(const RedirectionConfig& config) {
    // An empty result means that nothing is focused.
    if (config.page != COLLECTION_PAGE || !config.element || config.element->empty())
        return {};
    const std::string& element = *config.element;
    if (element.starts_with(AVATAR_PREFIX))
        return After(element, AVATAR_PREFIX);
    if (element.starts_with(DICE_SKIN_PREFIX))
        return After(element, DICE_SKIN_PREFIX);
    // An element without a known prefix is still used, whole: "Avatar_Knight" gives "Knight",
    // while "Knight" stays "Knight".
    Common::Log::Info("No prefix detected on \"" + element + "\", using it directly");
    return element;
}

bool NewsRedirection::IsWebAddress(const std::string& address) {
    std::string_view rest;
    if (address.starts_with("https://"))
        rest = std::string_view(address).substr(8);
    else if (address.starts_with("http://"))
        rest = std::string_view(address).substr(7);
    else
        return false;
    const bool hasHost = !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
    return hasHost && Platform::UrlLauncher::IsAllowed(address);
}

Engine::Task<void> NewsRedirection::GoHome(RedirectionConfig config) {
    HomeScreenTargetParams target;
    // A page number the home screen does not have lands on its main page.
    const bool knownPage = config.page >= 0 && config.page <= static_cast<int>(HomeScreenPage::Shop);
    // The range is tested on the plain number before the cast, so -1 or a number above Shop
    // becomes None instead of an enum value without a name.
    target.page = knownPage ? static_cast<HomeScreenPage>(config.page) : HomeScreenPage::None;
    target.collectionPageParams.scrollToRewardName = FocusName(config);
    co_await HomeScreenRoute::GoToHomeScreen(target, false);
}

Engine::Task<void> NewsRedirection::OpenNews(std::string id) {
    const News* news = NewsManager::FindNews(id);
    if (news == nullptr) {
        throw Engine::InvalidOperationException(
            "No news " + id + " to open. Action: check the redirection or the news config.");
    }
    // Holding a shared pointer keeps this presenter alive until its popup has closed, even if the
    // slot is filled anew meanwhile.
    const std::shared_ptr<NewsPopupPresenter> presenter = Common::Slot<NewsPopupPresenter>::Shared();
    // The copy sits in the coroutine's frame for the whole wait, so the reference given to Present
    // does not depend on the manager's own entry staying in place.
    const News copy = *news;
    co_await presenter->Present(copy);
}

Engine::Task<void> NewsRedirection::OpenPopup(std::string name) {
    // The name comes from data, so it is checked before anything is added. A bare "Popup_" arrives
    // here as an empty name.
    if (name.empty() || !Engine::Resources::HasTemplate(name)) {
        Common::Log::Error("No popup template \"" + name +
                           "\": the redirection opens nothing. Action: check the config or add the popup.");
        co_return;
    }
    auto* popup = Common::UIManager::AddPopup<Common::BasePopup>(name);
    co_await popup->OpenAndWaitClose();
}

Engine::Task<void> NewsRedirection::OpenEventPopup(std::string target) {
    if (!EventsManager::CurrentEventId()) {
        Common::Log::Info("No event runs: the redirection to " + target + " opens nothing");
        co_return;
    }
    if (EventsManager::IsCurrentEventJoined())
        co_await Common::Slot<EventPopups>::Get().OpenProgression();
    else
        co_await Common::Slot<EventPopups>::Get().OpenOnboarding();
}

Engine::Task<void> NewsRedirection::OpenScreen(std::string name) {
    if (name.empty() || !Engine::Resources::HasTemplate(name)) {
        Common::Log::Error("No screen template \"" + name +
                           "\": the redirection opens nothing. Action: check the config or add the screen.");
        co_return;
    }
    co_await Common::UIManager::SetScreen<Common::BaseScreen>(name);
}

void NewsRedirection::OpenWebpage(const std::string& address) {
    if (!IsWebAddress(address)) {
        Common::Log::Error("Refusing to open \"" + address +
                           "\": only absolute http or https addresses are opened. Action: check the config.");
        return;
    }
    Platform::UrlLauncher::Open(address);
}

} // namespace Quorvanel::Zolto
