#include "framework/images/RemoteImageCache.h"

#include "tests/support/engine/EngineTest.h"
#include "tests/support/http/HttpPump.h"
#include "tests/support/http/LocalHttpServer.h"
#include "tests/support/images/PngBytes.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace ZoltoTest {
namespace {

using Engine::LogLevel;
using Quorvanel::Common::ImagePlace;
using Quorvanel::Common::RemoteImageCache;

// A place that takes every picture the cache accepts.
constexpr ImagePlace kWholeScreen{"the test screen", RemoteImageCache::MAX_SIDE, RemoteImageCache::MAX_SIDE};

class RemoteImageCacheTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RemoteImageCache::SetLoopbackHttpAllowed(true);
    }

    void Serve(const std::string& path, std::string body) {
        server.Get(path, [body = std::move(body)](const httplib::Request&, httplib::Response& response) {
            response.set_content(body, "image/png");
        });
    }

    Engine::SpritePtr Load(const std::string& url, ImagePlace place = kWholeScreen) {
        const auto task = RemoteImageCache::GetSprite(url, place);
        EXPECT_TRUE(PumpHttpUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }

    LocalHttpServer server;
};

TEST_F(RemoteImageCacheTest, AnImageIsDownloadedOnceThenServedFromTheDiskCache) {
    Serve("/banner.png", PngBytes(64, 32));
    const std::string url = server.Url("/banner.png");
    const auto first = Load(url);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Size(), glm::vec2(64, 32));
    EXPECT_EQ(first->FilePath(), RemoteImageCache::CachePathOf(url).string());
    EXPECT_TRUE(std::filesystem::is_regular_file(first->FilePath()));

    RemoteImageCache::ResetForTests(); // a new process: only the disk copy remains
    RemoteImageCache::SetLoopbackHttpAllowed(true);
    const auto second = Load(url);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Size(), glm::vec2(64, 32));
    EXPECT_EQ(server.RequestsTo("/banner.png").size(), 1u);
    EXPECT_NE(RemoteImageCache::CachePathOf(url), RemoteImageCache::CachePathOf(url + "?v=2"));
}

TEST_F(RemoteImageCacheTest, RefusedAddressesAreNeverRequested) {
    Serve("/banner.png", PngBytes(8, 8));
    for (const std::string& refused :
         {std::string("ftp://files.example/a.png"), std::string("file:///etc/passwd"), std::string(""),
          std::string("http://cdn.example/a.png"), std::string("https://"),
          std::string("javascript:alert(1)")}) {
        EXPECT_EQ(Load(refused), nullptr) << refused;
        EXPECT_TRUE(Logged(LogLevel::Warning, "\"" + refused + "\" is refused")) << refused;
    }
    // Logged without its credentials or query, its control characters escaped: no secret, no forged line.
    const std::string hostile =
        "https://user:s3cret@cdn.example/a\r\n[Forged] line.png?token=" + std::string(100'000, 'q');
    EXPECT_EQ(Load(hostile), nullptr);
    const auto lines = LoggedLines();
    ASSERT_FALSE(lines.empty());
    const std::string& line = lines.back().text;
    EXPECT_NE(line.find("\"https://cdn.example/a\\x0d\\x0a[Forged] line.png\" is refused"), std::string::npos)
        << line;
    EXPECT_EQ(line.find("s3cret"), std::string::npos);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    EXPECT_LT(line.size(), 1024U);
    RemoteImageCache::SetLoopbackHttpAllowed(false);
    EXPECT_EQ(Load(server.Url("/banner.png")), nullptr);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(RemoteImageCache::IsAllowedUrl("https://cdn.example:8443/news/a.png?x=1"));
}

TEST_F(RemoteImageCacheTest, ImagesBeyondTheLimitsOrNotImagesLeaveNoSpriteAndNoCacheFile) {
    std::string corrupted = PngBytes(16, 16);
    corrupted.resize(corrupted.size() / 2);
    struct Case {
        std::string path;
        std::string body;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"/huge.png", std::string(RemoteImageCache::MAX_BYTES + 1, 'x'), "larger than 4194304 bytes"},
        {"/wide.png", PngBytes(RemoteImageCache::MAX_SIDE + 1, 1), "4097 x 1 pixels, beyond 4096 x 4096"},
        {"/text.png", "<html>not found</html>", "not a PNG or JPEG image"},
        {"/broken.png", corrupted, "cannot be decoded"},
    };
    for (const auto& c : cases) {
        Serve(c.path, c.body);
        const std::string url = server.Url(c.path);
        EXPECT_EQ(Load(url), nullptr) << c.path;
        EXPECT_TRUE(Logged(LogLevel::Warning, c.why)) << c.path;
        EXPECT_FALSE(std::filesystem::exists(RemoteImageCache::CachePathOf(url))) << c.path;
    }
    Serve("/edge.png", PngBytes(RemoteImageCache::MAX_SIDE, 1));
    EXPECT_NE(Load(server.Url("/edge.png")), nullptr);
}

TEST_F(RemoteImageCacheTest, ARedirectToPlainHttpIsNotFollowed) {
    Serve("/banner.png", PngBytes(8, 8));
    server.Get("/moved.png", [this](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(server.Url("/banner.png"));
    });
    EXPECT_EQ(Load(server.Url("/moved.png")), nullptr);
    EXPECT_TRUE(server.RequestsTo("/banner.png").empty());
}

TEST_F(RemoteImageCacheTest, ADamagedCacheFileIsFetchedAgain) {
    Serve("/banner.png", PngBytes(10, 10));
    const std::string url = server.Url("/banner.png");
    const auto path = RemoteImageCache::CachePathOf(url);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "garbage";
    ASSERT_NE(Load(url), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Warning, "is dropped"));
    EXPECT_EQ(server.RequestsTo("/banner.png").size(), 1u);
}

TEST_F(RemoteImageCacheTest, AFailedDownloadIsLoggedAndNotKept) {
    server.ServeText("/missing.png", 404, "no");
    EXPECT_EQ(Load(server.Url("/missing.png")), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Warning, "status 404"));
}

TEST_F(RemoteImageCacheTest, ManyLargePicturesAreDecodedTwoAtATimeWithTheBytesInFlightBounded) {
    constexpr int kPictures = 12;
    Serve("/large.png", PngBytes(1600, 1600));
    std::vector<Engine::Task<Engine::SpritePtr>> loads;
    for (int i = 0; i < kPictures; ++i)
        loads.push_back(
            RemoteImageCache::GetSprite(server.Url("/large.png?n=" + std::to_string(i)), kWholeScreen));
    ASSERT_TRUE(PumpHttpUntil([&] {
        return std::all_of(loads.begin(), loads.end(), [](const auto& load) { return load.IsCompleted(); });
    }));
    for (const auto& load : loads)
        EXPECT_NE(load.Result(), nullptr);
    const auto activity = RemoteImageCache::RecentActivity();
    EXPECT_EQ(activity.decodes, static_cast<std::size_t>(kPictures));
    EXPECT_LE(activity.peakParallelDecodes, 2U);
    EXPECT_LE(activity.peakBytesInFlight, 16U << 20);

    // The next start reads them all from the disk without decoding any of them again.
    RemoteImageCache::ResetForTests();
    RemoteImageCache::SetLoopbackHttpAllowed(true);
    for (int i = 0; i < kPictures; ++i) {
        const auto cached = Load(server.Url("/large.png?n=" + std::to_string(i)));
        ASSERT_NE(cached, nullptr);
        EXPECT_EQ(cached->Size(), glm::vec2(1600, 1600));
    }
    EXPECT_EQ(RemoteImageCache::RecentActivity().decodes, 0U);
    EXPECT_EQ(server.RequestsTo("/large.png").size(), static_cast<std::size_t>(kPictures));
}

TEST_F(RemoteImageCacheTest, APictureLargerThanItsPlaceShowsIsRefusedWithoutADecode) {
    constexpr ImagePlace thumbnail{"the thumbnail", 100, 50}; // 20,000 pixels at most
    Serve("/big.png", PngBytes(300, 100));
    Serve("/fits.png", PngBytes(200, 100));
    const std::string big = server.Url("/big.png");
    EXPECT_EQ(Load(big, thumbnail), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Warning, "300 x 100 pixels, more than the 20000 that the thumbnail shows"));
    EXPECT_EQ(RemoteImageCache::RecentActivity().decodes, 0U);
    EXPECT_FALSE(std::filesystem::exists(RemoteImageCache::CachePathOf(big)));
    EXPECT_NE(Load(server.Url("/fits.png"), thumbnail), nullptr);

    // Kept for a larger place, the same picture is still refused where it is too large, from memory
    // and from the disk.
    ASSERT_NE(Load(big), nullptr);
    EXPECT_EQ(Load(big, thumbnail), nullptr);
    RemoteImageCache::ResetForTests();
    RemoteImageCache::SetLoopbackHttpAllowed(true);
    EXPECT_EQ(Load(big, thumbnail), nullptr);
    EXPECT_TRUE(std::filesystem::exists(RemoteImageCache::CachePathOf(big)));
    EXPECT_EQ(server.RequestsTo("/big.png").size(), 2U);
}

} // namespace
} // namespace ZoltoTest
