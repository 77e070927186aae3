/*
 * Checks how glm vectors and quaternions turn into JSON arrays and back. Writing is compared as
 * text, which fixes both component order and number format. Reading covers arrays of the right
 * length, too short, too long, and values that are no array. A wrong length still gives a value
 * plus a warning, while a wrong type throws.
 */
#include "framework/serialization/ColorConverter.h"
#include "framework/serialization/SerializerSettings.h"
#include "tests/support/engine/EngineTest.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Quorvanel::Common;
using Engine::LogLevel;
using Json = nlohmann::ordered_json;

namespace {

class EngineValueConvertersTest : public Engine::Testing::EngineTest {};

TEST_F(EngineValueConvertersTest, WritesComponentsInOrder) {
    // Float components keep a decimal point even when whole, so -2.0f is written as -2.0, while
    // the integer vectors write -2.
    EXPECT_EQ(Json(glm::vec2(1.5f, -2.0f)).dump(), "[1.5,-2.0]");
    EXPECT_EQ(Json(glm::ivec2(1, -2)).dump(), "[1,-2]");
    EXPECT_EQ(Json(glm::vec3(1, 2, 3)).dump(), "[1.0,2.0,3.0]");
    EXPECT_EQ(Json(glm::ivec3(1, 2, 3)).dump(), "[1,2,3]");
    EXPECT_EQ(Json(glm::vec4(1, 2, 3, 4)).dump(), "[1.0,2.0,3.0,4.0]");
    // x, y, z, w: not glm's own w-first order.
    EXPECT_EQ(Json(glm::quat(4.0f, 1.0f, 2.0f, 3.0f)).dump(), "[1.0,2.0,3.0,4.0]");
    // The glm constructor takes w first, so 4 is w and is written last. A reader that passed the
    // array straight to that constructor would return w = 1 and fail here.
    EXPECT_EQ(Json(glm::quat(4.0f, 1.0f, 2.0f, 3.0f)).get<glm::quat>(), glm::quat(4.0f, 1.0f, 2.0f, 3.0f));
}

TEST_F(EngineValueConvertersTest, ColourRoundTrips) {
    const glm::vec4 colour(1.0f, 0.5f, 0.0f, 1.0f);
    EXPECT_EQ(Json::parse("[1,0.5,0,1]").get<glm::vec4>(), colour);
    EXPECT_EQ(Json(colour).get<glm::vec4>(), colour);
    EXPECT_EQ(CountLogged(LogLevel::Warning), 0u);
}

TEST_F(EngineValueConvertersTest, ShortArrayFallsBackToZeroWithAWarning) {
    // The three values present are kept and just the missing w becomes 0.
    EXPECT_EQ(Json::parse("[1,0.5,0]").get<glm::vec4>(), glm::vec4(1.0f, 0.5f, 0.0f, 0.0f));
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "Json array has less values (3) than Vector4 (4). Falling back to default value (0)"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "Vector4Converter"));
    EXPECT_EQ(Json::array().get<glm::vec2>(), glm::vec2(0.0f, 0.0f));
    EXPECT_TRUE(Logged(LogLevel::Warning, "Json array has less values (0) than Vector2 (2)"));
    // The single value is x, so it sits second in the constructor. The missing w becomes 0, not
    // the 1 of an identity rotation.
    EXPECT_EQ(Json::parse("[0.5]").get<glm::quat>(), glm::quat(0.0f, 0.5f, 0.0f, 0.0f));
}

TEST_F(EngineValueConvertersTest, LongArrayIgnoresTheSurplusWithAWarning) {
    EXPECT_EQ(Json::parse("[1,2,3,4]").get<glm::ivec3>(), glm::ivec3(1, 2, 3));
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "Json array has more values (4) than Vector3Int (3). Some data are unused"));
}

TEST_F(EngineValueConvertersTest, NonArrayIsTheJsonLibrarysFailure) {
    EXPECT_THROW(Json::parse(R"({"x":1,"y":2})").get<glm::vec2>(), nlohmann::json::type_error);
    EXPECT_THROW(Json("1-2").get<glm::vec3>(), nlohmann::json::type_error);
}

TEST_F(EngineValueConvertersTest, WorksWithThePlainJsonTypeToo) {
    // nlohmann::json and ordered_json are different types, so the converters have to work for
    // both.
    const nlohmann::json json = glm::ivec2(3, 4);
    EXPECT_EQ(json.get<glm::ivec2>(), glm::ivec2(3, 4));
}

} // namespace
