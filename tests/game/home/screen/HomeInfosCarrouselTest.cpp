/*
 * Follows home screen banners from the remote configuration to the carousel on screen. UseBanners
 * stores the list and initializes the manager, AddCarrousel then builds the widget from it, and
 * Pump runs HTTP and worker jobs until the pictures have arrived. A local server supplies the
 * pictures, so tests can delay one, fail one or count requests. Tests without a carousel check the
 * parsing of records, the display rules and the cleaning of the disk cache.
 */
#include "game/home/screen/HomeInfosCarrousel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/images/RemoteImageCache.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/home/screen/HomeInfoSlideshowManager.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/localization/LocalizationService.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/http/HttpPump.h"
#include "tests/support/http/LocalHttpServer.h"
#include "tests/support/images/PngBytes.h"
#include "tests/support/ui/PhoneFrame.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto::Testing {
namespace {

using Driver = Engine::Testing::UITestDriver;
using Common::RemoteImageCache;
using Common::SaveManager;
using Engine::LogLevel;

// Holds only while the carousel sits on a page named "Main" under the UI root, as AddCarrousel
// builds it.
const std::string CARROUSEL = "UIManager/Main/HomeInfosCarrousel";

class HomeInfosCarrouselTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Saves stay in memory, so the list of earlier banner pictures that the manager stores
        // does not come from a real save.
        SaveManager::SetSaveSystem(std::make_unique<Common::InMemorySaveSystem>());
        Platform::AnalyticsService::SetCurrent(analytics);
        // The test server answers over plain HTTP on this machine, which the image cache has to be
        // told to accept.
        RemoteImageCache::SetLoopbackHttpAllowed(true);
        Engine::Screen::SetSize(540, 960);
        Common::UITemplates::RegisterDefaults();
        Engine::UIFactory::CreateEventSystem();
        Common::UIManager::Initialize();
        // The template must be registered before a carousel is built, as its banners are made from
        // it.
        CarrouselBanner::RegisterTemplate();
    }
    void TearDown() override {
        // The language lives in a shared service, so a test that switched to French or German
        // would otherwise affect the next one.
        Platform::LocalizationService::Instance().SetCurrentLanguageCode("en");
        EngineTest::TearDown();
        // The recording service stays current until the base teardown has finished.
        Platform::AnalyticsService::SetCurrent(nullptr);
    }

    // The banner list overwrites any entry under the same key in the extra values. The values must
    // be in place before Initialize, which reads them; a test that changes them later has to
    // trigger the update itself.
    void UseBanners(const nlohmann::json& list, std::map<std::string, std::string> values = {}) {
        values[HomeInfoSlideshowManager::REMOTE_CONFIG_KEY] = list.dump();
        RunToCompletion(Common::RemoteConfigManager::RemoteConfig().SetDefaults(std::move(values)));
        HomeInfoSlideshowManager::Initialize();
    }
    // A banner whose picture the local server serves at /<name>.png.
    nlohmann::json Banner(const std::string& id, const std::string& name) const {
        return {{"debugId", id}, {"url", server.Url("/" + name + ".png")}};
    }
    // Banner only writes the address into a record. A test that expects the picture to load must
    // also call this or add its own handler for the path.
    void Serve(const std::string& name) { server.ServeText("/" + name + ".png", 200, png, "image/png"); }

    // Call after UseBanners. The frame run before returning lets the new objects start, so callers
    // can look at banners at once, though their pictures may still be loading.
    HomeInfosCarrousel* AddCarrousel() {
        Engine::SceneObject* page =
            Engine::UIFactory::CreateStretched("Main", &Common::UIManager::Root()->Owner());
        HomeInfosCarrousel* carrousel = HomeInfosCarrousel::AddTo(page);
        AdvanceFrames(1);
        return carrousel;
    }
    // Worker jobs are completed before each check because a picture is not ready when its bytes
    // arrive. The condition runs many times, so it should only look at state. The last frame lets
    // changes made by the final step reach the scene before the test inspects it.
    void Pump(const std::function<bool()>& done) {
        ZoltoTest::PumpHttpUntil([&] {
            CompleteWorkers();
            return done();
        });
        AdvanceFrames(1);
    }
    static bool Shown(const std::string& child) { return Driver::IsActive(CARROUSEL + "/" + child); }
    // The pagination object holds one child for each dot, so this can be compared with the number
    // of pages.
    static int Dots() { return static_cast<int>(Driver::Get(CARROUSEL + "/Pagination").ChildCount()); }

    ZoltoTest::LocalHttpServer server;
    std::string png = ZoltoTest::PngBytes(90, 42);
    std::shared_ptr<Platform::RecordingAnalyticsService> analytics =
        std::make_shared<Platform::RecordingAnalyticsService>();
};

TEST_F(HomeInfosCarrouselTest, TheLocalizedPictureIsTheBannersIdentity) {
    HomeInfoSlideShowPageConfig config;
    config.url = "https://x.example/en.png";
    // Only French has its own picture, so German must fall back to the general one.
    config.localizedUrls = std::map<std::string, std::string>{{"fr", "https://x.example/fr.png"}};
    for (const auto& [language, expected] : std::vector<std::pair<std::string, std::string>>{
             {"fr", "https://x.example/fr.png"}, {"de", "https://x.example/en.png"}}) {
        Platform::LocalizationService::Instance().SetCurrentLanguageCode(language);
        EXPECT_EQ(config.LocalizedUrl(), expected) << language;
    }
}

TEST_F(HomeInfosCarrouselTest, TheTargetPageReadsAsANumberOrAName) {
    const auto page = [](const nlohmann::json& params) {
        // Goes through the JSON conversion of the whole record, so the test covers how the
        // configuration is really read.
        return nlohmann::json{{"debugId", "a"}, {"targetParams", params}}
            .get<HomeInfoSlideShowPageConfig>()
            .targetParams.page;
    };
    using Page = BaseHomeScreen::Page;
    // Number 1 and a name such as "Shop" both select a page. An unknown number, like 42, and an
    // unknown name end as None instead of failing the record.
    EXPECT_EQ(page({{"page", 1}, {"element", "x"}}), Page::Tournament);
    EXPECT_EQ(page({{"page", "Shop"}}), Page::Shop);
    EXPECT_EQ(page({{"page", 42}}), Page::None);
    EXPECT_EQ(page({{"page", "Nowhere"}}), Page::None);
}

TEST_F(HomeInfosCarrouselTest, DisplayRulesFollowTheTargets) {
    // With the subscription off and flash offers on, the hidden cases below are due to the
    // subscription switch, the missing pack and the missing news entry.
    UseBanners(nlohmann::json::array(), {{HomeInfoSlideshowManager::VIP_SUBSCRIPTION_ENABLED_KEY, "false"},
                                         {HomeInfoSlideshowManager::FLASH_OFFERS_ENABLED_KEY, "true"}});
    struct Case {
        std::string target;
        std::string debugId;
        bool shown;
    };
    // The two cases with the home screen target differ only in their id, which shows that the
    // subscription rule looks at the id as well. A popup the rules do not know is shown.
    const std::vector<Case> cases{{"", "plain", true},
                                  {"Popup_SomethingElse", "other", true},
                                  {"Screen_HomeScreen", "VIPAdFreeSubscriptionBanner", false},
                                  {"Screen_HomeScreen", "anyPage", true},
                                  {"Webpage", "blog", true},
                                  {"Popup_FlashOfferNoAdsPackPopup", "noads", false}, // no pack on sale
                                  {"NewsPopup_missing", "newsBanner", false}};
    for (const Case& test : cases) {
        HomeInfoSlideShowPageConfig config;
        config.debugId = test.debugId;
        // An empty string in the table means no target at all, so the field is left unset.
        if (!test.target.empty())
            config.target = test.target;
        EXPECT_EQ(HomeInfoSlideshowManager::ShouldShowBanner(config), test.shown) << test.target;
    }
    EXPECT_TRUE(Logged(LogLevel::Error,
                       "No news found with the ID : missing, The banner \"newsBanner\" will not "
                       "be displayed"));
}

TEST_F(HomeInfosCarrouselTest, PicturesOfBannersThatLeftTheListAreDroppedFromTheDiskCache) {
    const std::string gone = "https://x.example/gone.png";
    const std::string kept = "https://x.example/kept.png";
    // Puts files exactly where the cache would keep these pictures, so no download is needed.
    for (const auto& url : {gone, kept}) {
        std::filesystem::create_directories(RemoteImageCache::CachePathOf(url).parent_path());
        std::ofstream(RemoteImageCache::CachePathOf(url)) << "cached";
    }
    // Plays the part of the list saved by an earlier session. Compared with the new list of "new"
    // and "kept", only "gone" has left, so only its file may go.
    SaveManager::SetArray<std::string>(HomeInfoSlideshowManager::PREVIOUS_BANNERS_URL_KEY, {gone, kept});
    UseBanners(
        {{{"debugId", "new"}, {"url", "https://x.example/new.png"}}, {{"debugId", "kept"}, {"url", kept}}});
    // The files are removed by a worker job, which has to finish before the disk is checked.
    CompleteWorkers();
    EXPECT_FALSE(std::filesystem::exists(RemoteImageCache::CachePathOf(gone)));
    EXPECT_TRUE(std::filesystem::exists(RemoteImageCache::CachePathOf(kept)));
    std::vector<std::string> saved;
    ASSERT_TRUE(SaveManager::TryGetArray(HomeInfoSlideshowManager::PREVIOUS_BANNERS_URL_KEY, saved));
    // The saved list is replaced by the current one, in its order, ready for the next comparison.
    EXPECT_EQ(saved, (std::vector<std::string>{"https://x.example/new.png", kept}));
}

TEST_F(HomeInfosCarrouselTest, AnUnreadableListShowsNoBannerAndKeepsTheCachedPictures) {
    const std::string previous = "https://x.example/previous.png";
    std::filesystem::create_directories(RemoteImageCache::CachePathOf(previous).parent_path());
    std::ofstream(RemoteImageCache::CachePathOf(previous)) << "cached";
    SaveManager::SetArray<std::string>(HomeInfoSlideshowManager::PREVIOUS_BANNERS_URL_KEY, {previous});
    // The value is valid JSON but an object, not a list, so it fails when it is read as banners.
    RunToCompletion(Common::RemoteConfigManager::RemoteConfig().SetDefaults(
        {{HomeInfoSlideshowManager::REMOTE_CONFIG_KEY, R"({"debugId": "not a list"})"}}));
    HomeInfoSlideshowManager::Initialize();
    CompleteWorkers();
    EXPECT_EQ(HomeInfoSlideshowManager::GetInitializationState(), Common::InitializationState::None);
    EXPECT_TRUE(
        Logged(LogLevel::Exception, "Fail to get/parse \"homeInfoSlideshowConfig\" from remote settings"));
    EXPECT_TRUE(HomeInfoSlideshowManager::SlideshowPagesConfig().empty());
    // A list that could not be read says nothing about which banners have left, so neither the
    // files nor the saved list may change. Treating it as empty would throw away the whole cache.
    EXPECT_TRUE(std::filesystem::exists(RemoteImageCache::CachePathOf(previous)));
    std::vector<std::string> saved;
    ASSERT_TRUE(SaveManager::TryGetArray(HomeInfoSlideshowManager::PREVIOUS_BANNERS_URL_KEY, saved));
    EXPECT_EQ(saved, std::vector<std::string>{previous});
}

TEST_F(HomeInfosCarrouselTest, TwoServedBannersJoinTheCarrouselAsTheirPicturesLoad) {
    Serve("first");
    // The gate holds back the second answer until the test opens it, which makes the state with
    // one picture loaded and one pending certain instead of a matter of timing.
    const auto second = server.NewGate();
    server.Get("/second.png", [this, second](const httplib::Request&, httplib::Response& response) {
        second->Wait();
        response.set_content(png, "image/png");
    });
    UseBanners({Banner("first", "first"), Banner("second", "second")});
    HomeInfosCarrousel* carrousel = AddCarrousel();
    // Both banners exist from the start, but a banner becomes a page only when its picture has
    // loaded. Until the first one does, the default banner fills the space.
    ASSERT_EQ(carrousel->Banners().size(), 2u);
    EXPECT_TRUE(Shown("Viewport/Content/DefaultBanner"));

    Pump([&] { return carrousel->PageCount() == 1 && carrousel->Banners()[0]->HasPicture(); });
    EXPECT_FALSE(Driver::Exists(CARROUSEL + "/Viewport/Content/DefaultBanner"));
    EXPECT_EQ(carrousel->PageCount(), 1);
    // A single page leaves nothing to scroll to, so arrows and dots stay hidden until the second
    // one joins.
    EXPECT_FALSE(Shown("Next"));
    EXPECT_FALSE(Shown("Pagination"));

    second->Open();
    Pump([&] { return carrousel->PageCount() == 2; });
    EXPECT_TRUE(Shown("Previous"));
    EXPECT_TRUE(Shown("Next"));
    EXPECT_TRUE(Shown("Pagination"));
    EXPECT_EQ(Dots(), 2);
    ZoltoTest::DrawPhoneFrame("home-carrousel");

    AdvanceSeconds(3.6); // the display time has passed: the next banner
    EXPECT_EQ(carrousel->Scroller()->CurrentPage(), 1);
    AdvanceSeconds(3.6); // from the last back to the first
    EXPECT_EQ(carrousel->Scroller()->CurrentPage(), 0);
    ASSERT_TRUE(Driver::Click(CARROUSEL + "/Next"));
    // Half a second is enough for the scroll and far less than the display time, so the move comes
    // from the tap and not from the automatic advance.
    AdvanceSeconds(0.5);
    EXPECT_EQ(carrousel->Scroller()->CurrentPage(), 1);
}

TEST_F(HomeInfosCarrouselTest, ALanguageChangeLoadsEachBannersPictureOfTheNewLanguage) {
    Serve("english");
    Serve("plain");
    int frenchRequests = 0;
    server.Get("/french.png", [this, &frenchRequests](const httplib::Request&, httplib::Response& response) {
        ++frenchRequests;
        response.set_content(png, "image/png");
    });
    nlohmann::json localized = Banner("localized", "english");
    localized["localizedUrls"] = {{"fr", server.Url("/french.png")}};
    UseBanners({localized, Banner("plain", "plain")});
    HomeInfosCarrousel* carrousel = AddCarrousel();
    Pump([&] { return carrousel->PageCount() == 2; });
    // Returns the sprite pointer itself. Equal pointers mean the very same loaded picture, which
    // comparing pixels could not tell, as the server sends identical bytes for each name.
    const auto pictureOf = [carrousel](std::size_t index) {
        return carrousel->Banners()[index]->Owner().GetComponent<Engine::Image>()->sprite;
    };
    const Engine::SpritePtr english = pictureOf(0);
    const Engine::SpritePtr plain = pictureOf(1);
    // While the language is English, the French picture must not be fetched ahead of need.
    EXPECT_EQ(frenchRequests, 0);

    Platform::LocalizationService::Instance().SetCurrentLanguageCode("fr");
    // The request is counted before the picture is decoded and set, so the count alone would end
    // the wait too early.
    Pump([&] { return frenchRequests == 1 && pictureOf(0) != english; });
    EXPECT_EQ(carrousel->Banners()[0]->Config().LocalizedUrl(), server.Url("/french.png"));
    EXPECT_EQ(pictureOf(1), plain);       // no French picture: the same one, from the memory cache
    EXPECT_EQ(carrousel->PageCount(), 2); // reloaded in place, not added again
    EXPECT_EQ(Dots(), 2);
}

TEST_F(HomeInfosCarrouselTest, TwoRecordsWithOnePictureMakeOneBannerWithoutArrowsOrDots) {
    Serve("same");
    // The twin's own address is never served. Its English address equals the first banner's, and
    // since the localized address is the identity, two records in the configuration give one
    // banner.
    nlohmann::json twin = Banner("twin", "other");
    twin["localizedUrls"] = {{"en", server.Url("/same.png")}};
    UseBanners({Banner("one", "same"), twin});
    HomeInfosCarrousel* carrousel = AddCarrousel();
    EXPECT_EQ(HomeInfoSlideshowManager::SlideshowPagesConfig().size(), 2u);
    ASSERT_EQ(carrousel->Banners().size(), 1u);
    Pump([&] { return carrousel->PageCount() == 1 && carrousel->Banners()[0]->HasPicture(); });
    EXPECT_FALSE(Shown("Previous"));
    EXPECT_FALSE(Shown("Next"));
    EXPECT_FALSE(Shown("Pagination"));
    EXPECT_FALSE(Shown("Viewport/Content/CarrouselBanner/Timer/Text")); // only event banners count down
    // Longer than two of the 3.6 second turns used with two banners, so an automatic advance would
    // have shown by now.
    AdvanceSeconds(8);
    EXPECT_EQ(carrousel->Scroller()->CurrentPage(), 0);
}

TEST_F(HomeInfosCarrouselTest, ABannerWhosePictureFailsOnlineIsRemoved) {
    server.ServeText("/broken.png", 404, "missing");
    Serve("fine");
    UseBanners({Banner("broken", "broken"), Banner("fine", "fine")});
    HomeInfosCarrousel* carrousel = AddCarrousel();
    // Waits for both the removal of the broken banner and the arrival of the good one, as their
    // answers may come in either order.
    Pump([&] { return carrousel->Banners().size() == 1 && carrousel->PageCount() == 1; });
    EXPECT_EQ(carrousel->Banners()[0]->Config().debugId, "fine");
    EXPECT_TRUE(Logged(LogLevel::Warning, "Fail to load an image of broken with the localized url : " +
                                              server.Url("/broken.png")));
}

TEST_F(HomeInfosCarrouselTest, TappingABannerRecordsItAndARebuildDropsBannersNoLongerAllowed) {
    Serve("vip");
    nlohmann::json vip = Banner(HomeInfoSlideshowManager::VIP_ADFREE_SUBSCRIPTION_BANNER_ID, "vip");
    vip["target"] = HomeInfoSlideshowManager::HOME_SCREEN_TARGET;
    // The array is spelled out because braces around a single json value can be taken as a copy of
    // that value instead of a list of one.
    UseBanners(nlohmann::json::array({vip}),
               {{HomeInfoSlideshowManager::VIP_SUBSCRIPTION_ENABLED_KEY, "true"}});
    HomeInfosCarrousel* carrousel = AddCarrousel();
    Pump([&] {
        return carrousel->PageCount() == 1 && !carrousel->Banners().empty() &&
               carrousel->Banners()[0]->HasPicture();
    });
    ASSERT_TRUE(Driver::Click(CARROUSEL + "/Viewport/Content/CarrouselBanner"));
    bool recorded = false;
    for (const auto& event : analytics->events) {
        // The key is compared first, so the value is read as a string only for "element_name".
        // Reading a parameter of another type that way would throw.
        for (const auto& [key, value] : event.parameters)
            recorded |= key == "element_name" &&
                        std::get<std::string>(value) == "CarrouselBanner_VIPAdFreeSubscriptionBanner";
    }
    EXPECT_TRUE(recorded);

    // The list is the same as before and only the subscription switch changes, so the banner can
    // leave only through the display rule.
    RunToCompletion(Common::RemoteConfigManager::RemoteConfig().SetDefaults(
        {{HomeInfoSlideshowManager::REMOTE_CONFIG_KEY, nlohmann::json::array({vip}).dump()},
         {HomeInfoSlideshowManager::VIP_SUBSCRIPTION_ENABLED_KEY, "false"}}));
    // The manager is not initialized again here: the rebuild has to apply the rules anew and take
    // away a banner that is already on screen.
    carrousel->UpdateBanners();
    AdvanceFrames(1);
    EXPECT_TRUE(carrousel->Banners().empty());
    EXPECT_EQ(carrousel->PageCount(), 0);
    EXPECT_FALSE(Shown("Pagination"));
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
