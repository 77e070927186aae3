/*
 * Checks the loader that turns the bots config into users and cosmetic ids into avatars and dice
 * skins. Content goes in through Parse, and the tests then ask the singleton for users, with a
 * seed for a fixed choice or zero for a random one. Cosmetic ids are looked up among the built-in
 * resources, and an unknown or refused id ends at the defaults. BotCosmeticsTest replaces the
 * source of level items and follows the window of levels from which a bot is dressed.
 */
#include "game/collection/UsersLoader.h"

#include "engine/resources/Resources.h"
#include "engine/text/GlyphRasterizer.h"
#include "engine/text/Icons.h"
#include "framework/downloads/ConfigWithDownloadableContent.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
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
    // The throw leaves the list alone: the three bots of the first Parse are still there. An empty
    // array, by contrast, is valid content and leads to the fallback bot in the next test.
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
    // Seed zero stands for a random pick. Sixty draws from three names that all came out the same
    // would be practically impossible, so more than one name must turn up.
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i)
        seen.insert(loader.GetRandomUser(0).displayName.value_or(""));
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(UsersLoaderTest, TheStableSeedIsFnv1aOfTheUtf8IdAndNeverZero) {
    // The start value of 32-bit FNV-1a: an empty id has no bytes to mix in, so the hash stays
    // there. It exceeds the largest int32, and the cast keeps its bits as a negative number.
    EXPECT_EQ(UsersLoader::StableSeed(""), static_cast<std::int32_t>(2166136261u));
    EXPECT_EQ(UsersLoader::StableSeed("a"), static_cast<std::int32_t>(0xe40c292cu));
    EXPECT_EQ(UsersLoader::StableSeed("foobar"), static_cast<std::int32_t>(0xbf9cf968u));
    // Zero would ask for a random pick, so a seed made from an id must not be zero.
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

    // An unknown id gives the default too but is logged, as a warning for avatars and as an
    // exception for dice skins. These checks come after the empty log check above because they
    // fill the log.
    EXPECT_EQ(loader.GetAvatar("avatar_none"), loader.DefaultAvatar());
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning,
                       "Fail to load avatar with id \"avatar_none\". Falling back to default avatar."));
    EXPECT_EQ(loader.GetDiceSkin("diceSkin_none"), loader.DefaultDiceSkin());
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception,
                       "Fail to load diceSkin with id \"diceSkin_none\". Falling back to default diceSkin."));
}

// Avatars are drawn from their glyph on their colour's disc, transparent outside the disc; without a
// glyph the disc alone.
TEST_F(UsersLoaderTest, AvatarsAreTheirGlyphOnARoundDiscOfTheirColour) {
    const Engine::Color glyphColour(0.1f, 0.9f, 0.2f, 1.0f);
    std::vector<std::string> asked;
    // Stands in for the font: a glyph is a filled square in one colour, and the texts asked for
    // are noted. The function refers to locals of this test, so it has to be uninstalled before
    // the test ends.
    Engine::GlyphRasterizer::Install([&](const std::string&, const std::string& utf8, int size) {
        asked.push_back(utf8);
        auto texture = std::make_shared<Engine::Texture2D>(size, size);
        texture->SetPixels(std::vector<Engine::Color>(static_cast<std::size_t>(size * size), glyphColour));
        return texture;
    });
    // The reset makes the loader draw its avatars again with the rasterizer installed above; a
    // loader built earlier could still hold pictures drawn without it.
    UsersLoader::ResetForTests();
    const auto fox = UsersLoader::Instance().GetAvatar("avatar_fox")->Texture();
    Engine::GlyphRasterizer::Install(nullptr);
    const int size = fox->Width();
    EXPECT_NE(std::find(asked.begin(), asked.end(), Engine::Icons::Find("fox")->utf8), asked.end());
    EXPECT_EQ(fox->GetPixel(size / 2, size / 2).ToHtml(), glyphColour.ToHtml());
    EXPECT_EQ(fox->GetPixel(size / 2, 2).ToHtml(false), "#E07B39"); // the disc around the glyph
    EXPECT_EQ(fox->GetPixel(0, 0).a, 0.0f);                         // outside the disc
    EXPECT_EQ(fox->GetPixel(size - 1, size - 1).a, 0.0f);

    // The same avatar is drawn once more with no rasterizer: the centre that showed the glyph now
    // shows the disc.
    UsersLoader::ResetForTests();
    const auto plain = UsersLoader::Instance().GetAvatar("avatar_fox")->Texture();
    EXPECT_EQ(plain->GetPixel(size / 2, size / 2).ToHtml(false), "#E07B39");
    EXPECT_EQ(plain->GetPixel(0, 0).a, 0.0f);
}

TEST_F(UsersLoaderTest, EveryBuiltInAvatarHasAGlyphOfItsOwn) {
    const auto atlas = Engine::Resources::LoadJson("Avatars/AvatarAtlas");
    ASSERT_TRUE(atlas);
    std::set<std::string> glyphs;
    for (const auto& [id, entry] : (*atlas)["avatars"].items()) {
        const auto glyph = Engine::Icons::Find(entry.value("icon", std::string()));
        ASSERT_TRUE(glyph) << id;
        EXPECT_EQ(glyph->font, Engine::Icons::Font::Emoji) << id;
        // insert answers false for a glyph already in the set, so a shared picture fails with the
        // id of the second avatar.
        EXPECT_TRUE(glyphs.insert(glyph->utf8).second) << id << " shares its picture";
    }
    EXPECT_GE(glyphs.size(), 13u);
}

TEST_F(UsersLoaderTest, IdsThatCouldLeaveTheResourcesAreRefusedAndTreatedAsMissing) {
    auto& loader = UsersLoader::Instance();
    // Path separators, parent steps, an embedded zero and a space are tried. The length 3 is
    // needed, since a string built from the literal alone would end at the zero byte.
    for (const std::string& id : std::vector<std::string>{"../Settings/SaveSettings", "a/b", "a\\b", "..",
                                                          std::string("a\0b", 3), "space d"}) {
        EXPECT_FALSE(loader.DiceSkinExists(id)) << id;
        EXPECT_FALSE(loader.AvatarExists(id)) << id;
        EXPECT_EQ(loader.GetDiceSkin(id), loader.DefaultDiceSkin()) << id;
    }
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "Refused a dice skin id"));
    // The path must not show up in a load failure either: the id is turned away before a load is
    // tried.
    EXPECT_FALSE(Logged(Engine::LogLevel::Exception, "SaveSettings"));
    EXPECT_TRUE(UsersLoader::IsSafeResourceId("diceSkin_gold-2.v1"));
}

// The bot's cosmetics come from the level items of the collection, near the player's level.
class BotCosmeticsTest : public UsersLoaderTest {
protected:
    // Avatars at the given levels, named "a<level>", and one dice skin at level 3.
    static void UseAvatarsAt(const std::vector<int>& levels) {
        std::vector<UsersLoader::LevelCosmetic> avatars;
        for (const int level : levels)
            avatars.push_back({"a" + std::to_string(level), level});
        // The source holds its own copy of the list, as it is called after this function has
        // returned.
        UsersLoader::SetCosmeticsSource({[avatars] { return avatars; },
                                         [] {
                                             return std::vector<UsersLoader::LevelCosmetic>{{"d3", 3}};
                                         }});
    }
};

TEST_F(BotCosmeticsTest, TheWindowWidensUntilMoreThanFourAvatarsQualifyAndNeverBelowZero) {
    Parse(BOTS);
    struct Case {
        std::vector<int> levels;
        int playerLevel;
        std::vector<std::string> widenings;
    };
    // The first window reaches four levels to either side of the player, -2 to 6 for level 2. In
    // the last case four avatars lie in it and the fifth is at 9, so the top climbs through 7, 8
    // and 9 while the bottom reads 0.
    const std::vector<Case> cases{
        {{0, 1, 2, 3, 4}, 2, {}},         // five in -2..6 stop at once
        {{1, 2, 3, 4, 7}, 2, {"[0, 7]"}}, // four widen once: low stops at 0
        {{1, 2, 3, 4, 9}, 2, {"[0, 7]", "[0, 8]", "[0, 9]"}},
    };
    for (const auto& test : cases) {
        UseAvatarsAt(test.levels);
        const std::size_t before = CountLogged(Engine::LogLevel::Info);
        const User bot = UsersLoader::Instance().GetRandomBotWithCosmeticsCloseToLevel(test.playerLevel);
        EXPECT_EQ(CountLogged(Engine::LogLevel::Info) - before, test.widenings.size());
        for (const auto& range : test.widenings)
            EXPECT_TRUE(
                Logged(Engine::LogLevel::Info, "Not enough avatars for bot. Expanding range to " + range));
        EXPECT_EQ(bot.id, "bot");
        EXPECT_EQ(bot.diceSkinID, "d3");
        EXPECT_FALSE(bot.IsLocalUser);
    }
}

TEST_F(BotCosmeticsTest, TheBotWearsOnlyWindowItemsWeightedTowardsThePlayersLevel) {
    Parse(BOTS);
    // The window for level 10 is 6 to 14 and already holds five avatars, so it does not widen and
    // 40 stays outside.
    UseAvatarsAt({6, 8, 10, 12, 14, 40});
    std::map<std::string, int> picks;
    for (int i = 0; i < 400; ++i)
        ++picks[UsersLoader::Instance().GetRandomBotWithCosmeticsCloseToLevel(10).avatarID.value_or("")];
    EXPECT_EQ(picks.count("a40"), 0u);
    EXPECT_EQ(picks.count("avatar_fox"), 0u); // never the bot config's own
    // The curve peaks at ten times the value of its ends (1.0 against 0.1), so a factor of three
    // leaves ample room for chance over 400 picks.
    EXPECT_GT(picks["a10"], picks["a6"] * 3);
    EXPECT_NEAR(UsersLoader::RandomBotPickCurve(0), 0.1f, 1e-6);
    EXPECT_NEAR(UsersLoader::RandomBotPickCurve(0.5f), 1.0f, 1e-6);
    EXPECT_NEAR(UsersLoader::RandomBotPickCurve(1), 0.1f, 1e-6);
    // Halfway up the left slope: 0.1 + 0.9 * 0.5 = 0.55. Past 1 the curve keeps its end value, as
    // the next line shows.
    EXPECT_NEAR(UsersLoader::RandomBotPickCurve(0.25f), 0.55f, 1e-6);
    EXPECT_NEAR(UsersLoader::RandomBotPickCurve(2), 0.1f, 1e-6);
}

// Two foxes never meet: the local player's avatar is no candidate, also where it would be the only one.
TEST_F(BotCosmeticsTest, TheBotNeverWearsTheLocalPlayersAvatar) {
    Parse(BOTS);
    UseAvatarsAt({8, 9, 10, 11, 12});
    for (int i = 0; i < 200; ++i)
        ASSERT_NE(UsersLoader::Instance().GetRandomBotWithCosmeticsCloseToLevel(10, "a10").avatarID, "a10");
    UseAvatarsAt({10});
    EXPECT_NE(UsersLoader::Instance().GetRandomBotWithCosmeticsCloseToLevel(10, "a10").avatarID, "a10");
}

TEST_F(BotCosmeticsTest, WithoutCandidatesTheBotWearsTheDefaults) {
    Parse(BOTS);
    UsersLoader::SetCosmeticsSource({});
    const User bot = UsersLoader::Instance().GetRandomBotWithCosmeticsCloseToLevel(5);
    EXPECT_EQ(bot.avatarID, "avatar_default");
    EXPECT_EQ(bot.diceSkinID, "diceSkin_default");
    // With no avatars the window could widen for ever; the bound ends the search, and the count of
    // info lines shows that it was reached.
    EXPECT_EQ(CountLogged(Engine::LogLevel::Info),
              static_cast<std::size_t>(UsersLoader::MAX_WINDOW_WIDENINGS) + 1);
}

} // namespace
} // namespace Quorvanel::Zolto
