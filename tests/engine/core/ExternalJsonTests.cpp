#include "engine/core/ExternalJson.h"

#include "engine/core/OrderedMapIndex.h"
#include "engine/core/TextExcerpt.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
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

// Nesting `depth` levels of arrays and objects, each beside texts full of brackets, quotes and
// backslashes (which are no nesting), around an arbitrary text.
RC_GTEST_PROP(ExternalJsonTest, OnlyNestingBeyondTheLimitIsRefusedAndTheRestParsesAsAPlainParse, ()) {
    const int depth = *rc::gen::inRange(0, 2 * Engine::kMaxExternalJsonDepth + 2);
    const auto text = [] {
        const std::string content =
            *rc::gen::string<std::string>() + "[{\"\\]}" + *rc::gen::string<std::string>();
        return nlohmann::json(content).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    std::string document = text();
    for (int level = 0; level < depth; ++level) {
        document = *rc::gen::arbitrary<bool>() ? "[" + text() + "," + document + ",\"]\\\\\"]"
                                               : "{" + text() + ":" + document + ",\"{\\\"\":\"}\"}";
    }
    if (depth > Engine::kMaxExternalJsonDepth) {
        RC_ASSERT_THROWS_AS(Engine::ParseExternalJson(document), nlohmann::json::parse_error);
        RC_ASSERT(Engine::ParseExternalJsonOrDiscarded(document).is_discarded());
    } else {
        RC_ASSERT(Engine::ParseExternalJson(document) == nlohmann::json::parse(document));
    }
}

// Whatever the bytes, the parse answers a value or a parse error, as a plain parse would.
RC_GTEST_PROP(ExternalJsonTest, AnyTextParsesAsAPlainParseOrIsRefused, (const std::string& bytes)) {
    const auto external = Engine::ParseExternalJsonOrDiscarded(bytes);
    const auto plain = nlohmann::json::parse(bytes, nullptr, false);
    if (!external.is_discarded())
        RC_ASSERT(external == plain);
    else if (!plain.is_discarded())
        RC_ASSERT(std::count(bytes.begin(), bytes.end(), '[') + std::count(bytes.begin(), bytes.end(), '{') >
                  Engine::kMaxExternalJsonDepth);
}

// Objects of up to a few hundred members, keys drawn from a small set so that some repeat, values that are
// objects and arrays of their own: the ordered parse builds what the library's ordered parse builds (the
// members in the order of their first occurrence, each with the value of its last), whatever its size.
RC_GTEST_PROP(ExternalJsonTest, AnOrderedParseKeepsTheLibrarysOrderAndRepeatedKeysAtAnySize, ()) {
    const auto key = rc::gen::map(rc::gen::inRange(0, 400), [](int k) { return "k" + std::to_string(k); });
    const auto member = [&](const std::string& value) { return nlohmann::json(*key).dump() + ":" + value; };
    const auto object = [&](const std::string& value) {
        const int size = *rc::gen::inRange(0, 300);
        std::string text = "{";
        for (int i = 0; i < size; ++i)
            text += (i == 0 ? "" : ",") + member(i % 7 == 0 ? value : std::to_string(i));
        return text + "}";
    };
    const std::string document = object("[" + object("null") + ",2]");
    const auto ordered = Engine::ParseExternalJson<nlohmann::ordered_json>(document);
    RC_ASSERT(ordered == nlohmann::ordered_json::parse(document));
    RC_ASSERT(ordered.dump() == nlohmann::ordered_json::parse(document).dump());
}

// The ordered parse refuses what the plain parse refuses, and reads the rest as the library does.
RC_GTEST_PROP(ExternalJsonTest, AnyTextParsesInOrderAsTheLibrarysOrderedParseOrIsRefused,
              (const std::string& bytes)) {
    const auto external = Engine::ParseExternalJsonOrDiscarded<nlohmann::ordered_json>(bytes);
    const auto plain = Engine::ParseExternalJsonOrDiscarded(bytes);
    RC_ASSERT(external.is_discarded() == plain.is_discarded());
    if (!external.is_discarded())
        RC_ASSERT(external.dump() == nlohmann::ordered_json::parse(bytes).dump());
}

// Members added through the index, or appended to the map behind its back, are found as the map's own
// lookup finds them, and a present key keeps its place.
RC_GTEST_PROP(OrderedMapIndexTest, FindsAndAddsMembersAsTheMapsOwnLookup, ()) {
    using Map = nlohmann::ordered_map<std::string, int>;
    Map indexed;
    Map plain;
    Engine::OrderedMapIndex index(indexed);
    const int operations = *rc::gen::inRange(0, 200);
    for (int i = 0; i < operations; ++i) {
        const std::string key = "k" + std::to_string(*rc::gen::inRange(0, 60));
        if (*rc::gen::inRange(0, 10) == 0 && plain.find(key) == plain.end()) {
            indexed.emplace(key, int{i});
            plain.emplace(key, int{i});
        } else {
            index[key] = i;
            plain[key] = i;
        }
        const std::string probe = "k" + std::to_string(*rc::gen::inRange(0, 60));
        const auto found = index.find(probe);
        RC_ASSERT((found == indexed.end()) == (plain.find(probe) == plain.end()));
        if (found != indexed.end())
            RC_ASSERT(found->first == probe);
    }
    using Members = std::vector<std::pair<const std::string, int>>;
    RC_ASSERT(Members(indexed.begin(), indexed.end()) == Members(plain.begin(), plain.end()));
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
