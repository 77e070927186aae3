/*
 * Checks that a thousand generated ids have the GUID shape and are all distinct, even with the
 * game's random generator reseeded before each one.
 */
#include "engine/core/Guid.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace {

TEST(GuidTest, IdsAreVersionFourGuidsThatNeverRepeatWhateverTheGameGeneratorsState) {
    // The fixed 4 is the version digit; [89ab] are the digits whose top bits are 10, the variant.
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        Engine::Random::Seed(0); // every launch's game generator used to start here
        const std::string id = Engine::NewGuid();
        EXPECT_TRUE(std::regex_match(id, shape)) << id;
        EXPECT_TRUE(seen.insert(id).second) << id;
    }
}

} // namespace
