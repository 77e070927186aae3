/*
 * Checks that configuration values read through a bound come out inside its limits, with the
 * bound's own fallback in place of a bad value. The tests cover the ways in: remote text by key,
 * members of a JSON object, list entries, a whole object screened in place, and values already
 * converted. They also pin down the bookkeeping, meaning which refusals are logged and which
 * places are recorded as read or refused. Two property tests end the file by feeding random text
 * and JSON to the readers.
 */
#include "framework/configs/BoundedReader.h"

#include "framework/configs/RemoteConfigManager.h"
#include "framework/timing/TimeSpan.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/support/engine/EngineTest.h"

#include <rapidcheck.h>

#include <charconv>
#include <limits>
#include <string>

using namespace Quorvanel::Common;
using Engine::LogLevel;

namespace {

// A bound is a key, a fallback, a minimum and a maximum, with both limits allowed. GAMES therefore
// accepts 1 to 100 and gives 5 otherwise.
constexpr Bound<std::int32_t> GAMES{"games", 5, 1, 100};
constexpr Bound<float> RATIO{"ratio", 0.5f, 0.0f, 1.0f};
// Three arguments are hours, minutes and seconds, and four start with days, so the fallback is 6
// hours and the maximum 30 days.
constexpr Bound<TimeSpan> DELAY{"delay", TimeSpan(6, 0, 0), TimeSpan::Zero(), TimeSpan(30, 0, 0, 0)};

// SetRemote stores the text through the service's defaults, so no server or fetch is needed, and a
// later call for the same key replaces the value.
class BoundedReaderTest : public Engine::Testing::EngineTest {
protected:
    // The remote value of `key` is `text`, as the service stores every value.
    static void SetRemote(const std::string& key, const std::string& text) {
        (void)RemoteConfigManager::RemoteConfig().SetDefaults({{key, text}});
    }
};

struct TextCase {
    std::string text;
    std::int32_t expected;
};

TEST_F(BoundedReaderTest, RemoteIntegerOutsideItsBoundOrOfAnotherKindFallsBack) {
    // Blanks around the number and a plus sign are accepted, and so are both limits. The
    // neighbours 0 and 101 are refused. "3.0" and "1e3" are refused although they are whole
    // numbers, because remote integers must be written as integers. The twenty nines do not fit in
    // 64 bits, so overflow must fall back too instead of wrapping.
    const TextCase cases[] = {
        {"7", 7},     {" 100 ", 100},
        {"+3", 3},    {"1", 1},
        {"0", 5},     {"101", 5},
        {"-1", 5},    {"2147483647", 5},
        {"12.5", 5},  {"3.0", 5},
        {"seven", 5}, {"", 5},
        {"1e3", 5},   {"99999999999999999999", 5},
        {"true", 5},  {"\"7\"", 5},
    };
    for (const auto& [text, expected] : cases) {
        SetRemote("games", text);
        EXPECT_EQ(BoundedReader::GetInt(GAMES), expected) << "text " << text;
    }
}

TEST_F(BoundedReaderTest, AMissingKeyFallsBackInsteadOfThrowing) {
    // Nothing was stored for the key, and the place still counts as refused.
    EXPECT_EQ(BoundedReader::GetInt(GAMES), 5);
    EXPECT_TRUE(BoundedReader::RefusedPlaces().contains("games"));
}

TEST_F(BoundedReaderTest, EachRefusalIsLoggedOncePerPlaceAndValue) {
    SetRemote("games", "1000");
    for (int read = 0; read < 3; ++read)
        EXPECT_EQ(BoundedReader::GetInt(GAMES), 5);
    // Three reads of the same bad value leave one error. The value is part of what is remembered,
    // so -4 at the same place is logged again.
    EXPECT_EQ(CountLogged(LogLevel::Error), 1u);
    EXPECT_TRUE(Logged(LogLevel::Error, "\"games\" 1000 is outside [1, 100]: using 5 instead"));
    SetRemote("games", "-4");
    EXPECT_EQ(BoundedReader::GetInt(GAMES), 5);
    EXPECT_EQ(CountLogged(LogLevel::Error), 2u);
}

TEST_F(BoundedReaderTest, FloatsAcceptFractionsWithinTheBound) {
    SetRemote("ratio", "0.25");
    EXPECT_FLOAT_EQ(BoundedReader::GetFloat(RATIO), 0.25f);
    // "1e39" is above the largest float, about 3.4e38, and "nan" and "inf" are valid spellings of
    // floats, so parsing alone would not keep them out.
    for (const char* text : {"1.5", "-0.1", "nan", "inf", "1e39", "half"}) {
        SetRemote("ratio", text);
        EXPECT_FLOAT_EQ(BoundedReader::GetFloat(RATIO), 0.5f) << text;
    }
}

TEST_F(BoundedReaderTest, MembersOfAnObjectAreReadByTheirKind) {
    const auto object = nlohmann::json::parse(
        R"({"games": 3.0, "ratio": 1, "delay": "2.00:00:00", "late": "40.00:00:00", "text": "3"})");
    // In JSON, 3.0 is accepted as the integer 3, unlike the remote text "3.0".
    EXPECT_EQ(BoundedReader::Member(object, GAMES, "settings"), 3);
    EXPECT_FLOAT_EQ(BoundedReader::Member(object, RATIO, "settings"), 1.0f);
    EXPECT_EQ(BoundedReader::Member(object, DELAY, "settings"), TimeSpan(2, 0, 0, 0));
    constexpr Bound<TimeSpan> LATE{"late", TimeSpan(1, 0, 0), TimeSpan::Zero(), TimeSpan(30, 0, 0, 0)};
    // "40.00:00:00" is 40 days, over the 30 allowed, so the one-hour fallback is used.
    EXPECT_EQ(BoundedReader::Member(object, LATE, "settings"), TimeSpan(1, 0, 0));
    constexpr Bound<std::int32_t> TEXT{"text", 9, 0, 10};
    // The member is the string "3", and it is not converted: a number bound needs a JSON number.
    EXPECT_EQ(BoundedReader::Member(object, TEXT, "settings"), 9);
    constexpr Bound<std::int32_t> ABSENT{"absent", 4, 0, 10};
    EXPECT_EQ(BoundedReader::Member(object, ABSENT, "settings"), 4);
    // A value that is not an object gives the fallback as well, and adds nothing to the error
    // count checked below.
    EXPECT_EQ(BoundedReader::Member(nlohmann::json("not an object"), GAMES, "settings"), 5);
    // only what was refused is logged, with its place
    EXPECT_EQ(CountLogged(LogLevel::Error), 2u);
    EXPECT_TRUE(Logged(LogLevel::Error, "\"settings/late\""));
    EXPECT_TRUE(Logged(LogLevel::Error, "\"settings/text\""));
    // An absent member is recorded as read but not logged as an error.
    EXPECT_TRUE(BoundedReader::ReadPlaces().contains("settings/absent"));
}

TEST_F(BoundedReaderTest, AListKeepsItsEntriesWithinTheBoundInOrder) {
    const auto list = nlohmann::json::parse(R"([0.2, 2, -1, "0.3", null, 0.9, 1e300])", nullptr, false);
    ASSERT_FALSE(list.is_discarded());
    // Bad entries are dropped, not replaced by 0.5, so the result can be shorter than the list.
    // 1e300 is a valid double but far outside the bound.
    EXPECT_EQ(BoundedReader::Entries(list, RATIO, "settings"), (std::vector<float>{0.2f, 0.9f}));
    EXPECT_TRUE(Logged(LogLevel::Error, "is left out"));
    // A value that is not a list gives an empty result.
    EXPECT_TRUE(BoundedReader::Entries(nlohmann::json::object(), RATIO, "settings").empty());
}

TEST_F(BoundedReaderTest, ScreeningAnObjectReplacesOnlyTheRefusedMembers) {
    auto object =
        nlohmann::json::parse(R"({"games": 1000000, "ratio": 0.75, "delay": "-1.00:00:00", "x": 1})");
    // The object is changed in place. 1000000 becomes 5, and minus one day becomes the 6-hour
    // fallback, written back as text. "x" has no bound here, so it stays.
    BoundedReader::Screen(object, "settings", GAMES, RATIO, DELAY);
    EXPECT_EQ(object, nlohmann::json::parse(R"({"games": 5, "ratio": 0.75, "delay": "06:00:00", "x": 1})"));
}

TEST_F(BoundedReaderTest, ValuesAlreadyReadAreCheckedAgainstTheBound) {
    EXPECT_EQ(BoundedReader::Within(TimeSpan(4'000'000, 0, 0, 0), DELAY, "settings"), TimeSpan(6, 0, 0));
    EXPECT_EQ(BoundedReader::Within(TimeSpan(1, 0, 0), DELAY, "settings"), TimeSpan(1, 0, 0));
    EXPECT_TRUE(BoundedReader::Keeps(0.5f, RATIO, "settings/[]"));
    EXPECT_FALSE(BoundedReader::Keeps(100000000.0f, RATIO, "settings/[]"));
    // NaN compares false with both limits, so a test for "below the minimum or above the maximum"
    // would let it through. It has to be refused all the same.
    EXPECT_FALSE(BoundedReader::Keeps(std::numeric_limits<float>::quiet_NaN(), RATIO, "settings/[]"));
}

// Any text a remote integer may hold reads as a value within the bound, and as itself when it is one.
TEST_F(BoundedReaderTest, AnyRemoteTextReadsWithinTheBound) {
    EXPECT_TRUE(rc::check([] {
        // Integers and doubles are generated as text next to arbitrary strings, because random
        // strings alone would rarely look like numbers.
        const auto text = *rc::gen::oneOf(
            rc::gen::map(rc::gen::arbitrary<std::int64_t>(),
                         [](std::int64_t n) { return std::to_string(n); }),
            rc::gen::map(rc::gen::arbitrary<double>(), [](double d) { return fmt::format("{}", d); }),
            rc::gen::arbitrary<std::string>());
        SetRemote("games", text);
        const std::int32_t read = BoundedReader::GetInt(GAMES);
        RC_ASSERT(GAMES.Contains(read));
        std::int64_t exact = 0;
        // This is a second, independent reading. The whole text must be consumed, so "12abc" does
        // not count as 12. Text with blanks or a plus sign is not covered here, as from_chars
        // refuses both.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), exact);
        if (error == std::errc() && end == text.data() + text.size() && exact >= 1 && exact <= 100)
            RC_ASSERT(read == exact);
    }));
}

// Any JSON number or value read into any of the bound kinds gives a value within its bound.
TEST_F(BoundedReaderTest, AnyJsonValueReadsWithinTheBound) {
    EXPECT_TRUE(rc::check([] {
        // Signed and unsigned integers are generated separately because the JSON library stores
        // them as different kinds, and unsigned values can exceed the signed range.
        const auto value = *rc::gen::oneOf(
            rc::gen::map(rc::gen::arbitrary<std::int64_t>(),
                         [](std::int64_t n) { return nlohmann::json(n); }),
            rc::gen::map(rc::gen::arbitrary<std::uint64_t>(),
                         [](std::uint64_t n) { return nlohmann::json(n); }),
            rc::gen::map(rc::gen::arbitrary<double>(), [](double d) { return nlohmann::json(d); }),
            rc::gen::map(rc::gen::arbitrary<std::string>(), [](std::string s) { return nlohmann::json(s); }),
            rc::gen::just(nlohmann::json(true)), rc::gen::just(nlohmann::json::array()));
        // The same value is read as each kind, so mismatches such as an array read as a duration
        // are tried as well.
        RC_ASSERT(GAMES.Contains(BoundedReader::Value(value, GAMES, "settings")));
        RC_ASSERT(RATIO.Contains(BoundedReader::Value(value, RATIO, "settings")));
        RC_ASSERT(DELAY.Contains(BoundedReader::Value(value, DELAY, "settings")));
    }));
}

} // namespace
