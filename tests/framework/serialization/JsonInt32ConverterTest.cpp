#include "framework/serialization/JsonInt32Converter.h"

#include "engine/core/Exceptions.h"

#include <gtest/gtest.h>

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
    EXPECT_NO_THROW(JsonInt32Converter::Parse("[2147483647,-2147483648]"));
    EXPECT_THROW(JsonInt32Converter::Parse(R"({"big":2147483648})"), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(JsonInt32Converter::Parse("[-2147483649]"), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(JsonInt32Converter::Check(nlohmann::ordered_json::parse(R"({"a":[1,{"b":9999999999}]})")),
                 Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(JsonInt32Converter::Parse("{"), nlohmann::json::parse_error);
}

} // namespace
