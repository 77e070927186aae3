/*
 * Checks how a dice combination finds its title, description and score text: first by a key in the
 * translation table, otherwise from its own data. SetUp loads a small English table that knows
 * only the Chance texts and one custom score key, so the first test meets translations and the
 * second meets gaps.
 */
#include "game/presentation/DiceCombinationSO.h"

#include "framework/localization/LocalizationConfigManager.h"
#include "platform/localization/LocalizationService.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

using namespace Quorvanel::Zolto;
using Quorvanel::Common::LocalizationConfigManager;

namespace {

class DiceCombinationSOTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LocalizationConfigManager::Instance().ParseConfigThenRegisterKey(
            {"boxes", "https://x.example/l.csv",
             "Key,English\nChance,Lucky Chance\nChanceDesc,Anything goes\nCustomScore,Sum it all\n"});
    }
    void TearDown() override { EngineTest::TearDown(); }
};

} // namespace

TEST_F(DiceCombinationSOTest, TranslatedTextsAndKeys) {
    DiceCombinationSO box;
    // The description and score texts given here are fallbacks, and the table's entries must win
    // over them. The override key takes the place of the score key that would be built from the
    // type.
    nlohmann::json{{"type", "Chance"},
                   {"description", "fallback"},
                   {"scoreCalculationDescription", "sum"},
                   {"scoreOverridedLocalizationKey", "CustomScore"}}
        .get_to(box);
    EXPECT_EQ(box.DescriptionLocalizationKey(), "ChanceDesc");
    EXPECT_EQ(box.ScoreLocalizationKey(), "CustomScore");
    EXPECT_EQ(box.LocalizedTitle(), "Lucky Chance");
    EXPECT_EQ(box.LocalizedDescription(), "Anything goes");
    EXPECT_EQ(box.LocalizedScoreCalculationDescription(), "Sum it all");
}

TEST_F(DiceCombinationSOTest, MissingTranslationsFallBack) {
    DiceCombinationSO box;
    box.type = DiceCombinationType::FullHouse;
    box.description = "Three and two";
    box.scoreOverridedLocalizationKey = "";
    // Without an override, the key is the type name followed by Score.
    EXPECT_EQ(box.ScoreLocalizationKey(), "FullHouseScore");
    // With no translation, the title is the type name split before its capitals: FullHouse becomes
    // "Full House". A leading capital adds no space, so Zolto stays one word.
    EXPECT_EQ(box.LocalizedTitle(), "Full House");
    EXPECT_EQ(box.LocalizedDescription(), "Three and two");
    box.type = DiceCombinationType::Zolto;
    EXPECT_EQ(box.LocalizedTitle(), "Zolto");
    EXPECT_EQ(DiceCombinationSO::SplitBeforeCapitals("ThreeOfAKind"), "Three Of A Kind");
    // The three misses are the two titles and the FullHouse description. Building a key or
    // splitting a name looks nothing up.
    EXPECT_EQ(CountLogged(Engine::LogLevel::Exception), 3U); // one line per missed lookup
}
