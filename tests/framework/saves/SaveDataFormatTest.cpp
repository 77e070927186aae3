/*
 * Pins down the exact text of a save record, the hash made from it, and what the parser accepts.
 * The writer has one fixed form, while the parser also takes other member orders, unknown members
 * and nulls, but throws on wrong types and numbers out of range. The hash also depends on a salt
 * shared by the whole process, so a test that compares hashes sets the salt first.
 */
#include "framework/saves/JsonSaveTools.h"
#include "framework/saves/SaveData.h"
#include "framework/saves/SaveSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Quorvanel::Common;

namespace {

// All eight members are written even when they hold nothing, in this order.
constexpr const char* kEmptyJson = R"({"h":"","v":0,"s":[],"i":[],"f":[],"b":[],"o":[],"a":[]})";

SaveData Parsed(std::string_view text) {
    SaveData data;
    // A false result is only recorded as a failure and the record is still returned; an exception
    // from the parser ends the calling test.
    EXPECT_TRUE(data.FromJson(text));
    return data;
}

} // namespace

TEST(SaveDataFormatTest, EmptyRecordTextAndHashWithTheDefaultSalt) {
    JsonSaveTools::SetSalt(SaveSettings::DEFAULT_SAVE_HASH_SALT);
    SaveData empty;
    EXPECT_EQ(empty.ToJson(), kEmptyJson);
    // SHA-256 of the empty record's text followed by the salt, every byte as a decimal number.
    EXPECT_EQ(JsonSaveTools::GetHash(empty),
              "14119135212230211342484540252922172114323559207241246126282454819716213022116518012744");
    // Computing the hash does not store it: the record's own hash member stays empty until it is
    // set.
    EXPECT_EQ(empty.HashOfContents(), "");
}

TEST(SaveDataFormatTest, HashIgnoresTheStoredHashAndDependsOnTheSalt) {
    JsonSaveTools::SetSalt(SaveSettings::DEFAULT_SAVE_HASH_SALT);
    SaveData data;
    data.Ints().push_back({"coins", 5});
    const std::string hash = JsonSaveTools::GetHash(data);
    data.SetHashOfContents("123");
    // The stored hash is left out of the hashed text. Otherwise writing the hash into the record
    // would change the very value it has to match.
    EXPECT_EQ(JsonSaveTools::GetHash(data), hash);
    EXPECT_EQ(data.HashOfContents(), "123");
    JsonSaveTools::SetSalt("another0salt00000");
    EXPECT_NE(JsonSaveTools::GetHash(data), hash);
    // The salt outlives this test, so the default goes back for whatever runs next in the process.
    JsonSaveTools::SetSalt(SaveSettings::DEFAULT_SAVE_HASH_SALT);
}

TEST(SaveDataFormatTest, MembersAndEntriesComeInTheirFixedOrder) {
    SaveData data;
    data.SetHashOfContents("42");
    data.Strings().push_back({"name", "Ann"});
    data.Ints().push_back({"coins", -7});
    data.Floats().push_back({"volume", 0.5F});
    data.Bools().push_back({"muted", true});
    // Objects and arrays are kept as JSON text, so "{}" is written as a quoted string and not as a
    // nested object.
    data.Objects().push_back({"o1", "{}"});
    data.Arrays().push_back({"a1", "[]"});
    EXPECT_EQ(
        data.ToJson(),
        R"({"h":"42","v":0,"s":[{"k":"name","v":"Ann"}],"i":[{"k":"coins","v":-7}],"f":[{"k":"volume","v":0.5}],)"
        R"("b":[{"k":"muted","v":true}],"o":[{"k":"o1","v":"{}"}],"a":[{"k":"a1","v":"[]"}]})");
}

// A loaded file is verified by serialising the parsed record again, so every value must come back
// to the very same text.
TEST(SaveDataFormatTest, ParsingAndWritingAgainReproducesTheText) {
    SaveData data;
    // Values that are easily lost in text: 0.1 has no exact binary form, 16777216 is 2^24, where
    // floats stop holding every integer, and infinity and NaN have no JSON number. The checks
    // below use positions in this list: 1 is -0.0 and 10 is NaN.
    for (const float value : {0.1F, -0.0F, 3.0F, 1e20F, 16777216.0F, std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::lowest(),
                              std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN(), 123456.789F}) {
        data.Floats().push_back({"f", value});
    }
    for (const std::int32_t value :
         {0, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        // Four entries share the key "i"; the lists keep duplicates in the order they were added.
        data.Ints().push_back({"i", value});
    }
    for (const std::string text :
         {"", "quote \" and \\ backslash", "line\nbreak\ttab\x01\x1f", "é ü 漢字 😀", "{\"json\":[1,2]}"}) {
        // Each text is both key and value, so escaping is tested in both places.
        data.Strings().push_back({text, text});
    }
    const std::string text = data.ToJson();
    SaveData parsed = Parsed(text);
    EXPECT_EQ(parsed.ToJson(), text);
    // Equal text alone would not notice a sign lost in the first writing, because a plain 0 also
    // comes back as the same text.
    EXPECT_TRUE(std::signbit(parsed.Floats()[1].Value));
    EXPECT_TRUE(std::isnan(parsed.Floats()[10].Value));
    EXPECT_EQ(parsed.Strings()[3].Value, "é ü 漢字 😀");
    EXPECT_EQ(parsed.Strings()[2].Value, "line\nbreak\ttab\x01\x1f");
}

TEST(SaveDataFormatTest, BytesThatAreNotUtf8AreWrittenAsReplacementCharacters) {
    SaveData data;
    // The literal is split because "b" is a hex digit and would be read as part of \xff. The 4
    // bytes are a, 0xff, b and 0xc3; 0xff never occurs in UTF-8, and 0xc3 opens a two-byte
    // sequence that ends here.
    data.Strings().push_back({"k", std::string("a\xff"
                                               "b\xc3",
                                               4)});
    const std::string text = data.ToJson();
    EXPECT_NE(text.find("a\xEF\xBF\xBD"
                        "b\xEF\xBF\xBD"),
              std::string::npos);
    EXPECT_EQ(Parsed(text).ToJson(), text);
}

TEST(SaveDataFormatTest, ReadsWhatOtherWritersMayProduce) {
    // Other member order, escapes, unknown members, integers among floats, missing and null parts.
    const SaveData data = Parsed(
        R"({"v":0,"extra":{"x":[1,{"y":null}]},"f":[{"v":2,"k":"two"}],"s":[{"k":"A","v":"\u0041\ud83d\ude00","note":[true]},)"
        R"({"k":"n","v":null}],"i":null,"h":"9"})");
    EXPECT_EQ(data.HashOfContents(), "9");
    ASSERT_EQ(data.Floats().size(), 1U);
    EXPECT_EQ(data.Floats()[0].Key, "two");
    EXPECT_EQ(data.Floats()[0].Value, 2.0F);
    ASSERT_EQ(data.Strings().size(), 2U);
    EXPECT_EQ(data.Strings()[0].Value, "A😀");
    // A null value reads as empty text, and a null list, as for the integers below, as an empty
    // list.
    EXPECT_EQ(data.Strings()[1].Value, "");
    EXPECT_TRUE(data.Ints().empty());
}

TEST(SaveDataFormatTest, RejectsTextsThatAreNoSaveRecord) {
    // Among these, 2147483648 is one more than a 32-bit integer holds and 1e60 is beyond the
    // largest float, about 3.4e38; both must be refused, not wrapped or turned into infinity.
    const char* bad[] = {
        "",
        "{",
        R"({"h":"","v":0,"s":[{"k":"a","v":"b"}])",
        "[]",
        "42",
        R"({"v":"0"})",
        R"({"v":2147483648})",
        R"({"i":[{"k":"a","v":2147483648}]})",
        R"({"i":[{"k":"a","v":1.5}]})",
        R"({"b":[{"k":"a","v":1}]})",
        R"({"s":[{"k":"a","v":5}]})",
        R"({"f":[{"k":"a","v":1e60}]})",
        R"({"f":[{"k":"a","v":"fast"}]})",
        R"({"s":[1]})",
        R"({"s":{"k":"a"}})",
        R"({"h":["1"]})",
        R"({"s":[{"k":{"x":1},"v":"a"}]})",
        R"({"h":"","v":0} trailing)",
    };
    for (const char* text : bad) {
        SaveData data;
        // This entry would be lost if the parser filled the record before it knew that the whole
        // text is good.
        data.Ints().push_back({"kept", 1});
        EXPECT_ANY_THROW(data.FromJson(text)) << text;
        EXPECT_EQ(data.Ints().size(), 1U) << "a failed parse must leave the record as it was: " << text;
    }
}

TEST(SaveDataFormatTest, NullTextHoldsNoRecord) {
    SaveData data;
    // The text null is valid JSON, so it is reported by the return value and not by an exception.
    EXPECT_FALSE(data.FromJson("null"));
}
