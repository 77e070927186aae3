#include "engine/core/ExternalJson.h"

#include "engine/core/TextExcerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string NestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(ExternalJsonTest, DepthUpToTheLimitIsReadAndDeeperIsRefusedWithAClearMessage) {
    EXPECT_NO_THROW(Engine::ParseExternalJson(NestedArrays(Engine::kMaxExternalJsonDepth)));
    const std::string hostile = "{\"rateUs\":" + NestedArrays(3000) + "}";
    try {
        (void)Engine::ParseExternalJson(hostile);
        FAIL() << "a document 3000 levels deep was accepted";
    } catch (const nlohmann::json::parse_error& error) {
        EXPECT_NE(std::string(error.what()).find("nested deeper than 64 levels"), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(Engine::ParseExternalJsonOrDiscarded<nlohmann::ordered_json>(hostile).is_discarded());
    EXPECT_TRUE(Engine::ParseExternalJsonOrDiscarded("{\"a\":").is_discarded());
    EXPECT_EQ(Engine::ParseExternalJson<nlohmann::ordered_json>(R"({"b":1,"a":[2]})").dump(),
              R"({"b":1,"a":[2]})");
}

TEST(ExternalJsonTest, ParseErrorsQuoteOnlyTheStartOfAHugeInput) {
    const std::string cut = "{\"s\":\"" + std::string(1'000'000, 'a');
    try {
        (void)Engine::ParseExternalJson(cut);
        FAIL() << "an unterminated string was accepted";
    } catch (const nlohmann::json::parse_error& error) {
        const std::string text = error.what();
        EXPECT_LT(text.size(), 1024U);
        EXPECT_NE(text.find("parse_error"), std::string::npos);
        EXPECT_NE(text.find("more bytes)"), std::string::npos);
    }
}

TEST(TextExcerptTest, ShortTextsStayWholeAndLongOnesAreCutOnACharacterBoundary) {
    EXPECT_EQ(Engine::Excerpt("short"), "short");
    EXPECT_EQ(Engine::Excerpt(std::string(512, 'x')), std::string(512, 'x'));
    EXPECT_EQ(Engine::Excerpt(std::string(600, 'x')), std::string(512, 'x') + "... (88 more bytes)");
    // "é" is two bytes: a cut inside it moves back before it.
    EXPECT_EQ(Engine::Excerpt("abé", 3), "ab... (2 more bytes)");
}

} // namespace
