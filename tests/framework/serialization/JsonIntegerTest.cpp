/*
 * Checks that ReadJsonInteger accepts a JSON number only when it is integral and fits the target
 * type. ReadInt32 turns the exceptions into an Outcome so that one table can hold good and bad
 * inputs side by side. The second test shows that records declared with QUORVANEL_SERIALIZE_RECORD
 * apply the same rule to plain, optional and nested integers.
 */
#include "framework/serialization/JsonInteger.h"

#include "framework/serialization/EngineSerializationContractResolver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace Quorvanel::Common;

namespace {

enum class Outcome { Read, Malformed, OutOfRange };

// The value is compared only for Read, so the failing rows leave it at 0.
struct IntegerCase {
    const char* json;
    Outcome outcome;
    std::int64_t value = 0;
};

// Sets value only on success. Exceptions other than these two, such as a parse error in a mistyped
// row, pass through and fail the test.
Outcome ReadInt32(const char* text, std::int64_t& value) {
    try {
        value = ReadJsonInteger<std::int32_t>(nlohmann::json::parse(text));
        return Outcome::Read;
    } catch (const nlohmann::json::out_of_range&) {
        return Outcome::OutOfRange;
    } catch (const nlohmann::json::type_error&) {
        return Outcome::Malformed;
    }
}

TEST(JsonIntegerTest, OnlyIntegralNumbersWithinTheRangeAreRead) {
    // A fraction of zero is still an integer, so 5.0 reads as 5, while 2.5 is malformed and not
    // cut to 2. The row 18446744073709551615 is the largest unsigned 64-bit number, which a plain
    // cast to a signed type would turn into -1.
    const IntegerCase cases[] = {
        {"5", Outcome::Read, 5},
        {"-7", Outcome::Read, -7},
        {"5.0", Outcome::Read, 5},
        {"2147483647", Outcome::Read, 2147483647},
        {"-2147483648", Outcome::Read, -2147483648LL},
        {"2147483648", Outcome::OutOfRange},
        {"-2147483649", Outcome::OutOfRange},
        {"4294967496", Outcome::OutOfRange}, // wraps to 200 when cast to 32 bits
        {"18446744073709551615", Outcome::OutOfRange},
        {"1e300", Outcome::OutOfRange},
        {"-1e300", Outcome::OutOfRange},
        {"2147483648.0", Outcome::OutOfRange},
        {"2.5", Outcome::Malformed},
        {"\"5\"", Outcome::Malformed},
        {"true", Outcome::Malformed},
        {"null", Outcome::Malformed},
    };
    for (const auto& [json, outcome, expected] : cases) {
        std::int64_t value = 0;
        EXPECT_EQ(ReadInt32(json, value), outcome) << json;
        if (outcome == Outcome::Read) {
            EXPECT_EQ(value, expected) << json;
        }
    }
    EXPECT_THROW(ReadJsonInteger<std::uint32_t>(nlohmann::json::parse("-1")), nlohmann::json::out_of_range);
    // The lowest 64-bit value fits. The next input is 2^63, one above the maximum; as a double
    // that maximum also rounds to 2^63, so a comparison made in doubles has to exclude equality.
    EXPECT_EQ(ReadJsonInteger<std::int64_t>(nlohmann::json::parse("-9223372036854775808")), INT64_MIN);
    EXPECT_THROW(ReadJsonInteger<std::int64_t>(nlohmann::json::parse("9223372036854775808.0")),
                 nlohmann::json::out_of_range);
}

struct Counters {
    int count = 0;
    std::optional<int> best;
    std::vector<std::vector<int>> rows;
};
QUORVANEL_SERIALIZE_RECORD(Counters, count, best, rows)

TEST(JsonIntegerTest, DeclaredRecordsRefuseOutOfRangeIntegersAtAnyDepth) {
    const auto read = [](const char* text) { return nlohmann::json::parse(text).get<Counters>(); };
    // A whole float is accepted inside an optional, and a null row reads as an empty vector.
    const Counters fine = read(R"({"count":3,"best":4.0,"rows":[[1,2],null]})");
    EXPECT_EQ(fine.count, 3);
    EXPECT_EQ(fine.best, 4);
    EXPECT_EQ(fine.rows, (std::vector<std::vector<int>>{{1, 2}, {}}));

    // One bad value for each field, the last one two arrays deep. The base exception is expected
    // because the rows fail for different reasons, range and type.
    for (const char* text : {R"({"count":1e300})", R"({"best":4294967496})", R"({"rows":[[1,2.5]]})"})
        EXPECT_THROW(read(text), nlohmann::json::exception) << text;
}

} // namespace
