/*
 * Reads the banner list once from the remote settings, then filters it anew on each query, since
 * the answers depend on packs, events, missions and player rank that change while the game runs.
 * Initialize fills one shared state, has cached pictures that left the list removed and subscribes
 * to the store. Store signals are passed on through Updated, which tells listeners to ask
 * SlideshowPagesConfig again. A query made before Initialize finds an empty list and returns no
 * banner.
 */
#include "game/home/screen/HomeInfoSlideshowManager.h"

#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/images/RemoteImageCache.h"
#include "framework/missions/MissionsManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"
#include "game/events/EventsManager.h"
#include "game/news/NewsManager.h"
#include "game/store/IAPLoader.h"
#include "game/store/IAPManager.h"
#include "game/tournament/TournamentManager.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string_view>

namespace Quorvanel::Zolto {

namespace {

using Common::RemoteConfigManager;

struct State {
    Common::InitializationState initializationState = Common::InitializationState::None;
    std::vector<HomeInfoSlideShowPageConfig> list;
    Engine::Event<> updated;
    Engine::Subscription purchaseCompleted;
    Engine::Subscription storeStateUpdated;
};

// The state is created on first use, and the second static makes the reset hook register once,
// together with it.
State& TheState() {
    static State state;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&HomeInfoSlideshowManager::ResetForTests);
    return state;
}

constexpr const char* READ_FAILURE =
    "Fail to get/parse \"homeInfoSlideshowConfig\" from remote settings. Action: ensure the key exist and "
    "contains the right json format";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool HasAvailablePack(const char* packId) { return IAPLoader::Instance().HasAvailablePackConfig(packId); }

} // namespace

Common::InitializationState HomeInfoSlideshowManager::GetInitializationState() {
    return TheState().initializationState;
}

Engine::EventSource<>& HomeInfoSlideshowManager::Updated() { return TheState().updated; }

// Setting the state back to None lets the next Initialize pass its guard and subscribe to the
// store afresh.
void HomeInfoSlideshowManager::ResetForTests() {
    State& state = TheState();
    state.initializationState = Common::InitializationState::None;
    state.list.clear();
    state.updated.Clear();
    state.purchaseCompleted.Reset();
    state.storeStateUpdated.Reset();
}

void HomeInfoSlideshowManager::Initialize() {
    State& state = TheState();
    // A failed read puts the state back to None, so a later call passes this guard and tries
    // again.
    if (state.initializationState != Common::InitializationState::None) {
        Common::Log::Warning(
            "Trying to initialize twice HomeInfoSlideshowManager. Action: ensure you call "
            "Initialize only one time");
        return;
    }
    state.initializationState = Common::InitializationState::IsInitializing;
    try {
        // An exception from ReadList comes before the assignment, so a failure leaves the list as
        // it was.
        state.list = ReadList();
        state.initializationState = Common::InitializationState::Initialized;
    } catch (const std::exception& inner) {
        Common::Log::Exception(std::string(READ_FAILURE) + " (" + inner.what() + ")");
        state.initializationState = Common::InitializationState::None;
    }
    // Without a list the saved pictures are kept: a failed read must not empty the cache.
    if (state.initializationState == Common::InitializationState::Initialized)
        ReleaseRemovedPictures(state.list);
    // Runs after a failed read too, so listeners of Updated are still told about purchases.
    FollowPurchases();
}

std::vector<HomeInfoSlideShowPageConfig> HomeInfoSlideshowManager::ReadList() {
    const std::string text = RemoteConfigManager::GetString(REMOTE_CONFIG_KEY);
    // Blank text counts as a successful read, unlike malformed JSON: Initialize goes on to the
    // clean-up, which then removes every picture remembered from the previous list.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return {}; // an empty text lists no banner
    const auto json = Engine::ParseExternalJson(text);
    // The exception ends in Initialize, which logs its text after the general message.
    if (!json.is_array())
        throw std::invalid_argument("the value is not a JSON array");
    return json.get<std::vector<HomeInfoSlideShowPageConfig>>();
}

// Compares the addresses used now with those saved last time. With a and b saved and b and c
// listed, a is removed from the cache, then b and c are saved. The addresses are those of the
// current language, so pictures used only by a former language are released too.
void HomeInfoSlideshowManager::ReleaseRemovedPictures(const std::vector<HomeInfoSlideShowPageConfig>& list) {
    std::vector<std::string> urls;
    for (const auto& config : list) {
        std::string url = config.LocalizedUrl();
        if (std::find(urls.begin(), urls.end(), url) == urls.end())
            urls.push_back(std::move(url));
    }
    std::vector<std::string> previous;
    if (Common::SaveManager::TryGetArray(PREVIOUS_BANNERS_URL_KEY, previous)) {
        const std::set<std::string> kept(urls.begin(), urls.end());
        for (const auto& url : previous) {
            if (!kept.contains(url))
                Common::RemoteImageCache::Remove(url).Forget();
        }
    }
    // Saved last: written before the comparison, it would replace the very record from which the
    // removals are found.
    Common::SaveManager::SetArray(PREVIOUS_BANNERS_URL_KEY, urls);
}

void HomeInfoSlideshowManager::FollowPurchases() {
    State& state = TheState();
    IAPManager& store = IAPManager::Instance();
    state.purchaseCompleted = store.PurchaseCompleted().Subscribe(
        [](const Platform::StoreProduct&) { TheState().updated.Invoke(); });
    state.storeStateUpdated = store.InitializationStateUpdated().Subscribe([] {
        // Other store states raise nothing; listeners are told to ask again only when the store is
        // ready.
        if (IAPManager::Instance().InitializationState() == Common::InitializationState::Initialized)
            TheState().updated.Invoke();
    });
}

std::vector<HomeInfoSlideShowPageConfig> HomeInfoSlideshowManager::SlideshowPagesConfig() {
    std::vector<HomeInfoSlideShowPageConfig> shown;
    for (const auto& config : TheState().list) {
        // The try block sits inside the loop so that one failing rule costs one banner and the
        // rest are still judged.
        try {
            if (ShouldShowBanner(config))
                shown.push_back(config);
        } catch (...) {
            Common::Log::Exception(std::current_exception());
        }
    }
    return shown;
}

// The first matching target decides. A banner without a target, or with one that has no rule here,
// is shown.
bool HomeInfoSlideshowManager::ShouldShowBanner(const HomeInfoSlideShowPageConfig& config) {
    if (!config.target)
        return true;
    const std::string& target = *config.target;
    if (target == STARTER_PACK_POPUP_NAME)
        return RemoteConfigManager::GetBool(FLASH_OFFERS_ENABLED_KEY) &&
               HasAvailablePack(IAPLoader::STARTER_PACK_PREFIX);
    // The subscription switch hides this pack even when flash offers are on and the pack is
    // available.
    if (target == NO_ADS_PACK_POPUP_NAME)
        return !RemoteConfigManager::GetBool(VIP_SUBSCRIPTION_ENABLED_KEY) &&
               RemoteConfigManager::GetBool(FLASH_OFFERS_ENABLED_KEY) &&
               HasAvailablePack(IAPLoader::NO_ADS_PACK_PREFIX);
    // What follows the prefix is the news id: "NewsPopup_spring" looks up "spring".
    if (target.starts_with(NEWS_POPUP_PREFIX))
        return ShouldShowNewsBanner(config, target.substr(std::string_view(NEWS_POPUP_PREFIX).size()));
    if (target == HOME_SCREEN_TARGET)
        return ShouldShowHomeScreenBanner(config);
    // Only the survey banner is tied to the player's rank; a webpage banner with another id falls
    // through to the final true.
    if (target == WEBPAGE_TARGET && config.debugId == SURVEY_BANNER_ID)
        return Common::PlayerProgressionManager::Instance().GetPlayerProgressionForXp(-1).Current.Rank >=
               Common::BoundedReader::GetInt(SURVEY_MIN_LEVEL);
    if (target == EVENT_POPUP_NAME)
        return EventsManager::IsEnabledAndUnlocked() && ShouldShowEventBanner(config);
    return true;
}

bool HomeInfoSlideshowManager::ShouldShowNewsBanner(const HomeInfoSlideShowPageConfig& config,
                                                    const std::string& newsId) {
    const News* news = NewsManager::FindNews(newsId);
    if (news == nullptr) {
        Common::Log::Error(
            "No news found with the ID : " + newsId + ", The banner \"" + config.debugId +
            "\" will not be displayed. Please check the banners config or add a news with this ID");
        return false;
    }
    return NewsManager::AreDisplayConditionsValid(news->GetDateTime(), news->displayConditions);
}

bool HomeInfoSlideshowManager::ShouldShowHomeScreenBanner(const HomeInfoSlideShowPageConfig& config) {
    // The mission id is tested before the page, so a mission banner aimed at the Tournament page
    // depends on the missions alone.
    if (config.debugId == MISSION_BANNER_ID)
        return Common::MissionsManager::Instance().AreMissionsAvailable();
    if (config.targetParams.page == BaseHomeScreen::Page::Tournament)
        return TournamentManager::IsUnlocked();
    if (config.debugId == VIP_ADFREE_SUBSCRIPTION_BANNER_ID)
        return RemoteConfigManager::GetBool(VIP_SUBSCRIPTION_ENABLED_KEY);
    return true;
}

bool HomeInfoSlideshowManager::ShouldShowEventBanner(const HomeInfoSlideShowPageConfig& config) {
    // A running event settles the answer, so a banner that matches only the announced event stays
    // hidden meanwhile. The shortened id need only occur somewhere within the debug id.
    if (const auto running = EventsManager::CurrentEventId())
        return Contains(config.debugId, EventsManager::RemoveYearOnEventID(*running));
    const auto incoming = EventsManager::IncomingEventId();
    const auto start = EventsManager::IncomingEventStartTime();
    if (!incoming || !start)
        return false;
    const Common::DateTime now = Common::DateTimeNowProvider::GetNow()().ToUniversalTime();
    // The comparison is strict: with a limit of 3, a start exactly 3 days away passes and one 4
    // days away does not.
    if ((*start - now).TotalDays() > EventsManager::DaysBeforeAnnounceIncomingEvents())
        return false;
    return Contains(config.debugId, EventsManager::RemoveYearOnEventID(*incoming));
}

} // namespace Quorvanel::Zolto
