/*
 * Checks that JsonInt32Converter parses JSON while refusing integers that do not fit 32 bits and
 * documents nested too deeply. Parse is the entry used for text, and Check applies the range rule
 * to a document that is already parsed. Range failures and parse failures have different exception
 * types, and the tests tell them apart. Nested builds the deep documents for both the fixed cases
 * and the property test.
 */
#include "framework/serialization/JsonInt32Converter.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <string>

using namespace Quorvanel::Common;

namespace {

TEST(JsonInt32ConverterTest, KeepsIntegersTextsAndFloatsApart) {
    const auto json =
        JsonInt32Converter::Parse(R"({"count":5,"ratio":2.5,"name":"text","flag":true,"list":[-7]})");
    EXPECT_TRUE(json["count"].is_number_integer());
    EXPECT_EQ(json["count"].get<int32_t>(), 5);
    EXPECT_TRUE(json["ratio"].is_number_float());
    EXPECT_EQ(json["ratio"].get<double>(), 2.5);
    EXPECT_EQ(json["name"].get<std::string>(), "text");
    EXPECT_TRUE(json["flag"].get<bool>());
    EXPECT_EQ(json["list"][0].get<int32_t>(), -7);
}

TEST(JsonInt32ConverterTest, IntegersOutsideThirtyTwoBitsFail) {
    // Both ends of the range are accepted; the next two lines go one step beyond each end.
    EXPECT_NO_THROW(JsonInt32Converter::Parse("[2147483647,-2147483648]"));
    EXPECT_THROW(JsonInt32Converter::Parse(R"({"big":2147483648})"), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(JsonInt32Converter::Parse("[-2147483649]"), Engine::ArgumentOutOfRangeException);
    // The bad number sits in an object inside an array inside an object, so Check has to descend
    // through both kinds of container to find it.
    EXPECT_THROW(JsonInt32Converter::Check(nlohmann::ordered_json::parse(R"({"a":[1,{"b":9999999999}]})")),
                 Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(JsonInt32Converter::Parse("{"), nlohmann::json::parse_error);
}

// A document `depth` levels deep, as arrays or objects, holding one integer.
std::string Nested(int depth, bool objects) {
    std::string text;
    // An object level takes five characters to open and one to close, an array level one of each,
    // and the integer adds one. Two object levels give 2 * 6 + 1 = 13, the length of
    // {"a":{"a":1}}.
    text.reserve(static_cast<std::size_t>(depth) * (objects ? 6 : 2) + 1);
    for (int i = 0; i < depth; ++i)
        text += objects ? "{\"a\":" : "[";
    text += "1";
    for (int i = 0; i < depth; ++i)
        text += objects ? '}' : ']';
    return text;
}

TEST(JsonInt32ConverterTest, ADocumentNestedBeyondTheOutsideLimitIsRefusedWithoutACrash) {
    // A cloud copy of about 300 KB, 150,000 levels deep, overflowed the stack.
    EXPECT_THROW(JsonInt32Converter::Parse(Nested(150000, false)), nlohmann::json::parse_error);
    // The limit itself is still accepted and one level more is refused, so these two lines fix the
    // exact boundary.
    EXPECT_THROW(JsonInt32Converter::Parse(Nested(Engine::kMaxExternalJsonDepth + 1, true)),
                 nlohmann::json::parse_error);
    EXPECT_NO_THROW(JsonInt32Converter::Parse(Nested(Engine::kMaxExternalJsonDepth, true)));
}

RC_GTEST_PROP(JsonInt32ConverterTest, AnyNestingDepthIsReadOrRefused, ()) {
    // Around the limit as often as far beyond it.
    const int depth =
        *rc::gen::oneOf(rc::gen::inRange(0, 2 * Engine::kMaxExternalJsonDepth), rc::gen::inRange(0, 200001));
    const bool objects = *rc::gen::arbitrary<bool>();
    try {
        const auto json = JsonInt32Converter::Parse(Nested(depth, objects));
        RC_ASSERT(depth <= Engine::kMaxExternalJsonDepth);
        // At depth 0 the text is a bare 1, which is a number and not a container.
        RC_ASSERT(json.is_structured() || depth == 0);
    } catch (const nlohmann::json::parse_error&) {
        // Refusal may come only as a parse_error; another exception type escapes the catch and
        // fails the property.
        RC_ASSERT(depth > Engine::kMaxExternalJsonDepth);
    }
}

} // namespace
