/*
 * Checks the serialization helpers: private fields listed by macro, SerializerSettings,
 * SSerializable, SNullable, KeyValuePair and JsonArrayUtility. Most tests compare the exact text
 * written and then read text back into a value. SSerializable gets the closest look because it
 * holds a value and its JSON text together, and the two may differ. The default settings are
 * shared by the process, so the test that changes them restores them.
 */
#include "framework/serialization/JsonArrayUtility.h"
#include "framework/serialization/KeyValuePair.h"
#include "framework/serialization/SNullable.h"
#include "framework/serialization/SSerializable.h"
#include "framework/serialization/SerializerSettings.h"
#include "tests/support/engine/EngineTest.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Quorvanel::Common;
using Engine::LogLevel;
using Json = nlohmann::ordered_json;

namespace {

// The defaults of _count and name are not zero or empty, so a member that was missing from the
// input can be told from one that was reset.
class Record {
public:
    Record() = default;
    Record(int count, std::string name, glm::vec3 position)
        : _count(count), name(std::move(name)), position(position) {}
    bool operator==(const Record&) const = default;

private:
    int _count = 7;
    std::string name = "none";
    glm::vec3 position{0.0f};
    // Left out of the macro's list, so the exact text expected in the round trip test also proves
    // that unlisted fields are not written.
    int notSerialized = 3;

    // The order in this list is the order in the output: name comes before _count although it is
    // declared after it.
    QUORVANEL_SERIALIZE_FIELDS(Record, name, _count, position)
};

class SerializableWrappersTest : public Engine::Testing::EngineTest {};

TEST_F(SerializableWrappersTest, MarkedPrivateFieldsRoundTripInDeclaredOrder) {
    const Record record(3, "box", glm::vec3(1, 2, 3));
    const std::string text = SerializerSettings::Standard().Serialize(record);
    EXPECT_EQ(text, R"({"name":"box","_count":3,"position":[1.0,2.0,3.0]})");
    EXPECT_EQ(SerializerSettings::Standard().Deserialize<Record>(text), record);
}

TEST_F(SerializableWrappersTest, MissingMembersKeepTheirDefaults) {
    // The unknown member is ignored, and _count keeps the 7 set by the default constructor. A root
    // that is not an object is an error instead.
    EXPECT_EQ(SerializerSettings::Standard().Deserialize<Record>(R"({"name":"box","extra":1})"),
              Record(7, "box", glm::vec3(0.0f)));
    EXPECT_THROW(SerializerSettings::Standard().Deserialize<Record>("[1]"), nlohmann::json::type_error);
}

TEST_F(SerializableWrappersTest, SettingsIndentAndProcessDefault) {
    SerializerSettings indented;
    indented.indent = 2;
    EXPECT_EQ(indented.Serialize(std::map<std::string, int>{{"a", 1}}), "{\n  \"a\": 1\n}");
    // A copy of the process-wide default, put back on the last line so that later tests do not
    // write indented text.
    const SerializerSettings saved = SerializerSettings::Default();
    SerializerSettings::SetDefault(indented);
    EXPECT_EQ(SerializerSettings::Default().indent, 2);
    EXPECT_EQ(SerializerSettings::Active().indent, 2);
    SerializerSettings::SetDefault(saved);
}

TEST_F(SerializableWrappersTest, WrapperParsesItsTextOnceAndCachesIt) {
    SSerializable<std::vector<int>> wrapper;
    EXPECT_TRUE(wrapper.GetValue().empty());
    // With true the text is rewritten at once to match the new value.
    wrapper.SetValue({1, 2}, true);
    EXPECT_EQ(wrapper.json, "[1,2]");
    // The engine's serialisation stores the text only, and a read after it parses the new text.
    const Json stored = wrapper;
    EXPECT_EQ(stored.dump(), R"({"json":"[1,2]"})");
    // Reading the wrapper back fills in the text, and GetValue then delivers the value from it.
    auto restored = Json::parse(R"({"json":"[4,5,6]"})").get<SSerializable<std::vector<int>>>();
    EXPECT_EQ(restored.GetValue(), (std::vector<int>{4, 5, 6}));
    // With false the text stays behind: json still holds [4,5,6] while the conversion below
    // returns the cached 9.
    restored.SetValue({9}, false);
    EXPECT_EQ(restored.json, "[4,5,6]");
    EXPECT_EQ(static_cast<std::vector<int>>(restored), std::vector<int>{9});
}

TEST_F(SerializableWrappersTest, UnreadableTextIsReportedOnceAndReadsAsZero) {
    SSerializable<int> wrapper;
    wrapper.json = "{not json";
    EXPECT_EQ(wrapper.GetValue(), 0);
    // The second read must not try the bad text again; the counts below stay at one Error and one
    // Exception line for both reads.
    EXPECT_EQ(wrapper.GetValue(), 0);
    EXPECT_TRUE(Logged(LogLevel::Error, "Cannot deserialize int from following json : {not json"));
    EXPECT_EQ(CountLogged(LogLevel::Error), 1u);
    EXPECT_EQ(CountLogged(LogLevel::Exception), 1u);
    // A valid text of the wrong type is not the reader's rejection: it reaches the caller.
    SSerializable<int> wrongType;
    wrongType.json = "\"text\"";
    EXPECT_THROW(wrongType.GetValue(), nlohmann::json::type_error);
}

TEST_F(SerializableWrappersTest, DefaultNullableHoldsTheZeroValue) {
    const SNullable<int> nullable;
    // A default SNullable is not null: it converts to an optional that holds 0.
    const std::optional<int> value = nullable;
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, 0);
    SNullable<int> empty(std::optional<int>{});
    EXPECT_TRUE(empty.isNull);
    EXPECT_FALSE(empty.NullableValue().has_value());
    // Setting a value also clears isNull, as the written text shows.
    empty.SetNullableValue(4);
    EXPECT_EQ(Json(empty).dump(), R"({"isNull":false,"_value":4})");
    // The flag decides, not the stored number: _value is 0 here, yet the result is empty.
    EXPECT_FALSE(
        Json::parse(R"({"isNull":true,"_value":0})").get<SNullable<int>>().NullableValue().has_value());
}

// The gap between 0 and 2 shows that an enum is written as its underlying number; a position in
// the list would give 1 for Blue.
enum class Color { Red = 0, Blue = 2 };

TEST_F(SerializableWrappersTest, JsonArrayUtilityWritesAndReadsBareArrays) {
    EXPECT_EQ(JsonArrayUtility::ToJson(std::vector<std::string>{"say \"hi\"", "b"}), R"(["say \"hi\"","b"])");
    EXPECT_EQ(JsonArrayUtility::ToJson(std::vector<Color>{Color::Red, Color::Blue}), "[0,2]");
    EXPECT_EQ(JsonArrayUtility::ToJson(std::vector<int>{}), "[]");
    EXPECT_EQ(JsonArrayUtility::FromJson<int>("[1, 2, 3]"), (std::vector<int>{1, 2, 3}));
    const auto pairs =
        JsonArrayUtility::FromJson<KeyValuePair<std::string, bool>>(R"([{"key":"a","value":true}])");
    // Stops the test on a wrong size, since pairs[0] is read next.
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0], (KeyValuePair<std::string, bool>{"a", true}));
    EXPECT_EQ(JsonArrayUtility::ToJson(pairs), R"([{"key":"a","value":true}])");
}

} // namespace
