/*
 * Covers a pair of float bounds that may run in either direction: interpolation, clamping,
 * comparison, random draws and the JSON text form. Interpolation follows the direction from start
 * to end, while comparisons and draws use the sorted minimum and maximum. In text a dash is both
 * separator and minus sign, and a missing bound stands for the extreme float, so the reading table
 * and the round-trip test guard each other. The fixture also captures the log for the older object
 * form.
 */
#include "framework/timing/Range.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

using namespace Quorvanel::Common;
using Engine::LogLevel;

namespace {

// This is the most negative finite float; min() would give the smallest positive normal one.
constexpr float Lowest = std::numeric_limits<float>::lowest();
constexpr float Highest = std::numeric_limits<float>::max();

Range Read(const nlohmann::ordered_json& json) { return json.get<Range>(); }

class RangeTest : public Engine::Testing::EngineTest {};

// Going from 1 to 0, a quarter of the way is 1 - 0.25 = 0.75. A factor of 2 is clamped to the end,
// 0, while the unclamped form carries on to 1 - 2 = -1.
TEST_F(RangeTest, ReversedRangeLerpsFromStartToEnd) {
    const Range range(1.0f, 0.0f);
    EXPECT_EQ(range.Min(), 0.0f);
    EXPECT_EQ(range.Max(), 1.0f);
    EXPECT_EQ(range.Delta(), 1.0f);
    EXPECT_FLOAT_EQ(range.Lerp(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(range.Lerp(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(range.LerpUnclamped(2.0f), -1.0f);
    EXPECT_FLOAT_EQ(range.InverseLerp(0.75f), 0.25f);
    EXPECT_EQ(nlohmann::ordered_json(range).get<std::string>(), "1-0");
}

TEST_F(RangeTest, EmptyRangeInverseLerpsToZeroAndDrawsItsBound) {
    const Range range(2.0f, 2.0f);
    // The width is zero, so a plain division would give infinity or NaN; the answer is 0 instead.
    EXPECT_EQ(range.InverseLerp(5.0f), 0.0f);
    // Excluding the maximum would leave no integer to draw, so the shared bound is returned.
    EXPECT_EQ(range.RandomToInt(false), 2);
    EXPECT_EQ(range.RandomToInt(true), 2);
    EXPECT_EQ(range.Random(), 2.0f);
}

// The result is written in both cases; the return value only tells whether it differs from the
// input.
TEST_F(RangeTest, ClampReportsWhetherTheValueChanged) {
    const Range range(0.0f, 1.0f);
    float result = 0.0f;
    EXPECT_TRUE(range.Clamp(5.0f, result));
    EXPECT_EQ(result, 1.0f);
    EXPECT_FALSE(range.Clamp(0.5f, result));
    EXPECT_EQ(result, 0.5f);
    EXPECT_TRUE(range.Contains(1.0f));
    EXPECT_FALSE(range.Contains(1.5f));
}

// The range is compared as a whole: a number is below it when under the minimum, 1, and above it
// when over the maximum, 3. A number inside, such as 2, is neither.
TEST_F(RangeTest, ComparisonsAgainstARange) {
    const Range range(3.0f, 1.0f);
    EXPECT_TRUE(1.0f <= range);
    EXPECT_FALSE(1.0f < range);
    EXPECT_TRUE(0.5f < range);
    EXPECT_TRUE(3.0f >= range);
    EXPECT_FALSE(3.0f > range);
    EXPECT_TRUE(4.0f > range);
    EXPECT_FALSE(2.0f <= range);
}

TEST_F(RangeTest, RandomDrawsStayInsideTheBounds) {
    const Range range(5.0f, 1.5f);
    bool sawMax = false;
    for (int i = 0; i < 200; ++i) {
        const float value = range.Random();
        EXPECT_TRUE(range.Contains(value));
        const int exclusive = range.RandomToInt(false);
        EXPECT_GE(exclusive, 1);
        EXPECT_LT(exclusive, 5);
        const int inclusive = range.RandomToInt(true);
        EXPECT_GE(inclusive, 1);
        EXPECT_LE(inclusive, 5);
        // 200 draws among a handful of integers make it practically certain that the inclusive
        // maximum turns up.
        sawMax = sawMax || inclusive == 5;
    }
    EXPECT_TRUE(sawMax);
}

// The drawn values are not checked. Both bounds lie far outside int, and converting such a float
// directly is undefined behaviour, so the draws just have to complete.
TEST_F(RangeTest, OpenRangeDrawsIntegersWithoutOverflow) {
    const Range open(Lowest, Highest);
    for (int i = 0; i < 10; ++i)
        open.RandomToInt(true);
}

struct TextCase {
    const char* text;
    float start;
    float end;
};

class RangeTextTest : public RangeTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(RangeTextTest, ReadsTheTextForm) {
    const auto& [text, start, end] = GetParam();
    const Range range = Read(text);
    EXPECT_EQ(range.start, start) << text;
    EXPECT_EQ(range.end, end) << text;
}

// A leading dash is a sign only if another dash follows the number: "-4" is an open start up to 4,
// but "-1-2" runs from -1 to 2. In "1--2" the second dash belongs to the end value. A third part,
// as in "1-2-3", is ignored.
INSTANTIATE_TEST_SUITE_P(Texts, RangeTextTest,
                         ::testing::Values(TextCase{"0.25-1", 0.25f, 1.0f}, TextCase{"1-0", 1.0f, 0.0f},
                                           TextCase{"-", Lowest, Highest}, TextCase{"3-", 3.0f, Highest},
                                           TextCase{"-4", Lowest, 4.0f}, TextCase{"1-2-3", 1.0f, 2.0f},
                                           TextCase{"-1-2", -1.0f, 2.0f}, TextCase{"1--2", 1.0f, -2.0f},
                                           TextCase{"-1.5--0.5", -1.5f, -0.5f}));

// Very small values are included because an exponent such as e-05 would put one more dash into the
// text.
TEST_F(RangeTest, EveryWrittenRangeReadsBack) {
    for (const Range range :
         {Range(0.25f, 1.0f), Range(-1.0f, 2.0f), Range(1.0f, -2.0f), Range(-3.5f, -0.125f),
          Range(1e-5f, 1e20f), Range(-1e-7f, 0.1f), Range(Lowest, Highest), Range(0.0f, 0.0f)}) {
        const nlohmann::ordered_json json = range;
        EXPECT_EQ(Read(json), range) << json.dump();
    }
}

// A JSON number is treated like its text, so 5 and "5" fail with the same message.
TEST_F(RangeTest, TextWithoutDashFailsWithTheInvalidFormatMessage) {
    const char* expected = "Invalid format (\"5\"). Range must contains min / max splitted by \"-\" char";
    for (const nlohmann::ordered_json& json : {nlohmann::ordered_json("5"), nlohmann::ordered_json(5)}) {
        try {
            Read(json);
            ADD_FAILURE() << "no failure for " << json.dump();
        } catch (const Engine::FormatException& error) {
            EXPECT_STREQ(error.what(), expected);
        }
    }
    EXPECT_THROW(Read("a-1"), Engine::FormatException);
}

TEST_F(RangeTest, EarlierObjectFormReadsWithAWarning) {
    EXPECT_EQ(Read(nlohmann::ordered_json::parse(R"({"start":1,"end":2})")), Range(1.0f, 2.0f));
    EXPECT_TRUE(Logged(LogLevel::Warning, "Range seems to be serialized with previous ways"));
}

// The message embeds the rejected object as compact JSON.
TEST_F(RangeTest, ObjectWithoutEndFails) {
    try {
        Read(nlohmann::ordered_json::parse(R"({"start":1})"));
        ADD_FAILURE() << "no failure";
    } catch (const Engine::FormatException& error) {
        EXPECT_STREQ(error.what(),
                     "Fail to get start OR end property on json \"{\"start\":1}\" resulting to a Range "
                     "deserialization failure");
    }
}

} // namespace
