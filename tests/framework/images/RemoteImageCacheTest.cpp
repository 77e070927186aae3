#include "framework/images/RemoteImageCache.h"

#include "tests/support/engine/EngineTest.h"
#include "tests/support/http/HttpPump.h"
#include "tests/support/http/LocalHttpServer.h"
#include "tests/support/images/PngBytes.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ZoltoTest {
namespace {

using Engine::LogLevel;
using Quorvanel::Common::RemoteImageCache;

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

    Engine::SpritePtr Load(const std::string& url) {
        const auto task = RemoteImageCache::GetSprite(url);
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
          std::string("https://user@cdn.example/a.png"), std::string("javascript:alert(1)")}) {
        EXPECT_EQ(Load(refused), nullptr) << refused;
        EXPECT_TRUE(Logged(LogLevel::Warning, "\"" + refused + "\" is refused")) << refused;
    }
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

} // namespace
} // namespace ZoltoTest
