/*
 * Checks that the carousel's manager follows the start of the store. The fixture loads a no-ads
 * pack into the catalogue and configures a banner that targets its popup; the test then
 * initializes the slideshow first and the store second, so the banner can only become showable
 * through the update that the store's start announces.
 */
#include "game/home/screen/HomeInfoSlideshowManager.h"
#include "game/store/IAPLoader.h"
#include "game/store/IAPManager.h"
#include "tests/game/store/ShopTestFixture.h"
#include "tests/support/store/FakeStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Quorvanel::Zolto::Testing {
namespace {

// The no-ads pack on sale in the catalogue, and its banner in the carousel's list.
class HomeInfoSlideshowStoreTest : public ShopTestFixture {
protected:
    void SetUp() override {
        ShopTestFixture::SetUp();
        UseRemoteValues(
            {{"shopFlashOffersEnabled", "true"},
             {HomeInfoSlideshowManager::REMOTE_CONFIG_KEY,
              nlohmann::json::array({{{"debugId", "noAds"},
                                      {"url", "https://x.example/noads.png"},
                                      {"target", HomeInfoSlideshowManager::NO_ADS_PACK_POPUP_NAME}}})
                  .dump()}});
        // The store is made current before the loader starts and the catalogue is registered.
        Platform::IStore::SetCurrent(store);
        RunToCompletion(IAPLoader::Instance().Initialize());
        IAPLoader::Instance().ParseConfigThenRegisterKey(Common::ConfigWithDownloadableContent{
            "shop", "https://cdn.example/s.json",
            R"([{"Id":"noadspack_1","ProductType":0,"Rewards":["1_REMOVE_ADS","200_COIN"]}])"});
    }
    std::shared_ptr<Engine::Testing::FakeStore> store = std::make_shared<Engine::Testing::FakeStore>();
};

TEST_F(HomeInfoSlideshowStoreTest, TheStoresStartAnnouncesTheChangeAndThePackOnSaleShowsItsBanner) {
    HomeInfoSlideshowManager::Initialize();
    int updates = 0;
    // Subscribed after the slideshow's own start, so the count holds only what the store's start
    // causes.
    const auto watch = HomeInfoSlideshowManager::Updated().Subscribe([&] { ++updates; });
    RunToCompletion(IAPManager::Instance().Initialize());
    AdvanceFrames(2);
    ASSERT_EQ(IAPManager::Instance().InitializationState(), Common::InitializationState::Initialized);
    EXPECT_EQ(updates, 1); // the start, not its first step
    // The banner's target needs a pack on sale, so its presence shows that the catalogue entry was
    // taken into account.
    ASSERT_EQ(HomeInfoSlideshowManager::SlideshowPagesConfig().size(), 1u);
    EXPECT_EQ(HomeInfoSlideshowManager::SlideshowPagesConfig()[0].debugId, "noAds");
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
