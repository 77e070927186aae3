/*
 * Checks two rules of the smart bot that need no loaded tables: strength is limited to 1 to 10,
 * and the level decides how often the best option is played. GetStrategy gets made-up options, so
 * the returned value alone tells which rank was chosen.
 */
#include "game/bots/SmartPlayingBot.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace Quorvanel::Zolto {
namespace {

using Bot = SmartPlayingBot;

TEST(SmartPlayingBotTest, StrengthIsClamped) {
    Bot bot;
    for (auto [given, read] : {std::pair{-3, 1}, {0, 1}, {1, 1}, {5, 5}, {10, 10}, {11, 10}}) {
        bot.strength = given;
        EXPECT_EQ(bot.Strength(), read) << given;
    }
}

TEST(SmartPlayingBotTest, StrategyByLevel) {
    std::vector<std::pair<int, float>> options;
    // 7 and 20 share no factor, so the product modulo 20 takes each value from 0 to 19 once.
    for (int i = 0; i < 20; ++i)
        options.emplace_back(i, static_cast<float>((i * 7) % 20)); // values 0..19 shuffled
    struct Case {
        int level;
        float weaker;     // the value played when the draw exceeds the level
        int expectedBest; // of 9000 draws
    };
    // Level 5 plays the best in 5 of 9 draws and otherwise 9, the eleventh best value; level 1
    // does so in 1 of 9 and otherwise plays 1, the nineteenth. No option is worth -1, so levels 9
    // and 10 must play 19 each time.
    for (const auto& c : {Case{10, -1, 9000}, Case{9, -1, 9000}, Case{5, 9, 5000}, Case{1, 1, 1000}}) {
        Engine::Random::Seed(42);
        std::map<float, int> played;
        for (int i = 0; i < 9000; ++i)
            ++played[Bot::GetStrategy(options, c.level).second];
        EXPECT_NEAR(played[19], c.expectedBest, 300) << "level " << c.level;
        for (const auto& [value, count] : played) {
            EXPECT_TRUE(value == 19 || value == c.weaker) << "level " << c.level << " played " << value;
        }
    }
    // With fewer than 20 options the weakest level plays the worst; equal best values: the last inserted.
    Engine::Random::Seed(1);
    const std::vector<std::pair<int, float>> few{{0, 3.0f}, {1, 1.0f}, {2, 3.0f}, {3, 2.0f}};
    for (int i = 0; i < 50; ++i) {
        const auto played = Bot::GetStrategy(few, 1);
        // Option 1 is the worst and option 2 the later of the two worth 3, so option 0 must not
        // appear.
        EXPECT_TRUE(played.first == 1 || played.first == 2) << played.first;
        EXPECT_EQ(Bot::GetStrategy(few, 10).first, 2);
    }
}

} // namespace
} // namespace Quorvanel::Zolto
