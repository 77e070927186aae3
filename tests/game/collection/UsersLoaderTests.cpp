#include "game/collection/UsersLoader.h"

#include "framework/downloads/ConfigWithDownloadableContent.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Quorvanel::Zolto {
namespace {

// Reaches the loader's parser as the downloadable-config machinery does.
class UsersLoaderTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
    void TearDown() override { EngineTest::TearDown(); }
    static void Parse(const std::string& content) {
        UsersLoader::Instance().ParseConfigThenRegisterKey(
            Common::ConfigWithDownloadableContent{"bots", "https://cdn.example/bots.json", content});
    }
    static constexpr const char* BOTS =
        R"([{"id":"a","displayName":"Lena","avatarID":"avatar_fox","diceSkinID":"diceSkin_ruby"},)"
        R"({"id":"b","displayName":"Omar","avatarID":"avatar_owl","diceSkinID":"diceSkin_ocean"},)"
        R"({"id":"c","displayName":"Yuki","avatarID":"avatar_cat","diceSkinID":"diceSkin_gold"}])";
};

TEST_F(UsersLoaderTest, EveryParsedBotIsCalledBot) {
    Parse(BOTS);
    ASSERT_EQ(UsersLoader::Instance().UserBots().size(), 3u);
    for (const auto& bot : UsersLoader::Instance().UserBots())
        EXPECT_EQ(bot.id, "bot");
}

TEST_F(UsersLoaderTest, AnEmptyContentIsRefusedAndTheListStays) {
    Parse(BOTS);
    EXPECT_THROW(Parse(""), Engine::ArgumentException);
    EXPECT_EQ(UsersLoader::Instance().UserBots().size(), 3u);
}

TEST_F(UsersLoaderTest, AnEmptyBotListGivesTheFallbackBotWithAnError) {
    Parse("[]");
    const User bot = UsersLoader::Instance().GetRandomUser(42);
    EXPECT_EQ(bot.id, "bot");
    EXPECT_EQ(bot.displayName, "Player");
    EXPECT_EQ(bot.avatarID, "avatar_default");
    EXPECT_EQ(bot.diceSkinID, "diceSkin_default");
    EXPECT_GE(CountLogged(Engine::LogLevel::Error), 1u);
}

TEST_F(UsersLoaderTest, ANonZeroSeedAlwaysPicksTheSameBot) {
    Parse(BOTS);
    auto& loader = UsersLoader::Instance();
    for (std::int32_t seed : {1, 7, -5, 123456789}) {
        const std::string name = loader.GetDeterministicRandomDisplayName(seed);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(loader.GetDeterministicRandomDisplayName(seed), name);
    }
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i)
        seen.insert(loader.GetRandomUser(0).displayName.value_or(""));
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(UsersLoaderTest, TheStableSeedIsFnv1aOfTheUtf8IdAndNeverZero) {
    EXPECT_EQ(UsersLoader::StableSeed(""), static_cast<std::int32_t>(2166136261u));
    EXPECT_EQ(UsersLoader::StableSeed("a"), static_cast<std::int32_t>(0xe40c292cu));
    EXPECT_EQ(UsersLoader::StableSeed("foobar"), static_cast<std::int32_t>(0xbf9cf968u));
    EXPECT_NE(UsersLoader::StableSeed("player-1"), 0);
}

TEST_F(UsersLoaderTest, CosmeticsResolveAmongTheBuiltInResourcesWithDefaults) {
    auto& loader = UsersLoader::Instance();
    EXPECT_TRUE(loader.AvatarExists("avatar_fox"));
    EXPECT_TRUE(loader.DiceSkinExists("diceSkin_ocean"));
    EXPECT_EQ(loader.GetAvatar("avatar_fox")->Name(), "avatar_fox");
    EXPECT_EQ(loader.GetDiceSkin("diceSkin_ocean")->name, "diceSkin_ocean");

    EXPECT_EQ(loader.GetAvatar(""), loader.DefaultAvatar());
    EXPECT_EQ(loader.GetDiceSkin(""), loader.DefaultDiceSkin());
    EXPECT_EQ(LoggedLines().size(), 0u); // an empty id falls back silently

    EXPECT_EQ(loader.GetAvatar("avatar_none"), loader.DefaultAvatar());
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning,
                       "Fail to load avatar with id \"avatar_none\". Falling back to default avatar."));
    EXPECT_EQ(loader.GetDiceSkin("diceSkin_none"), loader.DefaultDiceSkin());
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception,
                       "Fail to load diceSkin with id \"diceSkin_none\". Falling back to default diceSkin."));
}

TEST_F(UsersLoaderTest, IdsThatCouldLeaveTheResourcesAreRefusedAndTreatedAsMissing) {
    auto& loader = UsersLoader::Instance();
    for (const std::string& id : std::vector<std::string>{"../Settings/SaveSettings", "a/b", "a\\b", "..",
                                                          std::string("a\0b", 3), "space d"}) {
        EXPECT_FALSE(loader.DiceSkinExists(id)) << id;
        EXPECT_FALSE(loader.AvatarExists(id)) << id;
        EXPECT_EQ(loader.GetDiceSkin(id), loader.DefaultDiceSkin()) << id;
    }
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "Refused a dice skin id"));
    EXPECT_FALSE(Logged(Engine::LogLevel::Exception, "SaveSettings"));
    EXPECT_TRUE(UsersLoader::IsSafeResourceId("diceSkin_gold-2.v1"));
}

} // namespace
} // namespace Quorvanel::Zolto
