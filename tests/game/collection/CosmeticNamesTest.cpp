/*
 * Checks that cosmetic ids become display names, with underscores and inner capitals splitting the
 * words.
 */
#include "game/collection/CosmeticNames.h"

#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

class CosmeticNamesTest : public Engine::Testing::EngineTest {};

TEST_F(CosmeticNamesTest, IdsReadAsNamesWithoutTheirKindPrefix) {
    // Just the first part is dropped: avatar_snow_owl keeps both later words, and plain, having no
    // underscore, stays whole.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"avatar_fox", "Fox"},           {"diceSkin_lava", "Lava"}, {"diceSkin_deepSea", "Deep Sea"},
        {"avatar_snow_owl", "Snow Owl"}, {"plain", "Plain"},        {"", ""},
    };
    for (const auto& [id, name] : cases)
        EXPECT_EQ(CosmeticNames::DisplayName(id), name) << id;
}

} // namespace
} // namespace Quorvanel::Zolto
