/*
 * Checks the 2D and 3D vector helpers, quaternion smoothing, colour remapping and Perlin noise.
 * Results that are exact in floating point are compared with equality, while those that pass
 * through trigonometry or normalisation go through ExpectNear or an explicit tolerance. Degenerate
 * inputs such as empty lists, zero normals and zero-length intervals are covered beside the
 * regular ones, because their fallback values are part of the behaviour. The cone test seeds
 * Engine::Random before drawing.
 */
#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "framework/math/ColorTools.h"
#include "framework/math/PerlinNoise.h"
#include "framework/math/QuaternionTools.h"
#include "framework/math/Vector2Tools.h"
#include "framework/math/Vector3Tools.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quorvanel::Common {
namespace {

// Compares by component, so a failure names the axis that is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5F) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vector2ToolsTest, SegmentIntersections) {
    glm::vec2 at(9.0F);
    // These segments lie on one line and overlap from x = 1 to x = 2; the reported point is the
    // middle of the overlap, 1.5.
    EXPECT_TRUE(Vector2Tools::IntersectLineSegments2D({0, 0}, {2, 0}, {1, 0}, {3, 0}, at));
    EXPECT_EQ(at, glm::vec2(1.5F, 0));
    EXPECT_FALSE(Vector2Tools::IntersectLineSegments2D({0, 0}, {1, 0}, {0, 1}, {1, 1}, at));
    // A miss resets the output to zero, so the earlier (1.5, 0) doesn't linger.
    EXPECT_EQ(at, glm::vec2(0.0F));
    EXPECT_TRUE(Vector2Tools::IntersectLineSegments2D({0, 0}, {2, 2}, {0, 2}, {2, 0}, at));
    EXPECT_EQ(at, glm::vec2(1, 1));
    // The infinite lines cross at (1.5, 1.5), but that is past the end of both segments.
    EXPECT_FALSE(Vector2Tools::IntersectLineSegments2D({0, 0}, {1, 1}, {3, 0}, {2, 1}, at));
    // Reversed second segment on the same line.
    EXPECT_TRUE(Vector2Tools::IntersectLineSegments2D({0, 0}, {2, 0}, {3, 0}, {1, 0}, at));
    EXPECT_EQ(at, glm::vec2(1.5F, 0));
    // The distance equals the tolerance exactly, so the limit is inclusive.
    EXPECT_TRUE(Vector2Tools::Approximately({0, 0}, {0, 0.5F}, 0.5F));
    EXPECT_FLOAT_EQ(Vector2Tools::CrossProduct2D({1, 0}, {0, 1}), 1.0F);
}

TEST(Vector3ToolsTest, Centroids) {
    EXPECT_EQ(Vector3Tools::GetCentroid({{0, 0, 0}, {2, 4, 6}}), glm::vec3(1, 2, 3));
    // Weighted mean: (3 * 0 + 1 * 4) / 4 = 1.
    EXPECT_EQ(Vector3Tools::GetCentroid({{0, 0, 0}, {4, 0, 0}}, {3.0F, 1.0F}), glm::vec3(1, 0, 0));
    EXPECT_THROW(Vector3Tools::GetCentroid({{0, 0, 0}}, {1.0F, 2.0F}), Engine::ArgumentException);
}

TEST(Vector3ToolsTest, NearestAndProjection) {
    // Two candidates are at distance 1; the earlier one in the list wins.
    EXPECT_EQ(Vector3Tools::GetNearestVector({0, 0, 0}, {{2, 0, 0}, {0, 1, 0}, {0, -1, 0}}),
              glm::vec3(0, 1, 0));
    EXPECT_EQ(Vector3Tools::GetNearestVector({0, 0, 0}, {}), glm::vec3(0.0F));
    // The normal has length 3, so the projection has to allow for its length. The plane passes
    // through y = 1, and the point drops from 5 to 1.
    ExpectNear(Vector3Tools::PointProjectedOnPlane({1, 5, 2}, {0, 1, 0}, {0, 3, 0}), {1, 1, 2});
    // A zero normal defines no plane, and the point comes back unchanged.
    EXPECT_EQ(Vector3Tools::PointProjectedOnPlane({1, 5, 2}, {0, 1, 0}, {0, 0, 0}), glm::vec3(1, 5, 2));
}

TEST(Vector3ToolsTest, PointsOnCirclesSpheresAndCubes) {
    const auto circle = Vector3Tools::PointsOnCircle(4, 2.0F, {0, 1, 0}, {1, 1, 1});
    ASSERT_EQ(circle.size(), 4U);
    ExpectNear(circle[0], {3, 1, 1});
    for (const auto& point : circle) {
        EXPECT_NEAR(point.y, 1.0F, 1e-5F);
    }
    const auto turned = Vector3Tools::PointsOnCircle(8, 1.0F, {1, 0, 0}, {0, 0, 0});
    for (const auto& point : turned) {
        EXPECT_NEAR(point.x, 0.0F, 1e-5F);
    }
    // A count of zero is an error here, whereas the sphere helper below returns an empty list for
    // it.
    EXPECT_THROW(Vector3Tools::PointsOnCircle(0, 1.0F, {0, 1, 0}, {0, 0, 0}), Engine::ArgumentException);

    const auto sphere = Vector3Tools::GetUniformPointsOnSphere(50, 3.0F);
    ASSERT_EQ(sphere.size(), 50U);
    for (const auto& point : sphere) {
        EXPECT_NEAR(glm::length(point), 3.0F, 1e-4F);
    }
    EXPECT_TRUE(Vector3Tools::GetUniformPointsOnSphere(0, 1.0F).empty());

    // With zero subdivisions these are the eight cube corners pushed out to the radius, so each
    // coordinate is 2 / sqrt(3), about 1.155, in size.
    const auto corners = Vector3Tools::GetPointsFromCubeOnSphere(0, 2.0F, {0, 0, 0});
    ASSERT_EQ(corners.size(), 8U);
    ExpectNear(corners[0], glm::vec3(-1, -1, -1) * (2.0F / std::sqrt(3.0F)));
    // One subdivision gives a 3 by 3 by 3 lattice without its centre: 27 - 1 = 26, with points on
    // shared edges counted once. A negative level below acts like zero.
    EXPECT_EQ(Vector3Tools::GetPointsFromCubeOnSphere(1, 1.0F, {0, 0, 0}).size(), 26U);
    EXPECT_EQ(Vector3Tools::GetPointsFromCubeOnSphere(-4, 1.0F, {0, 0, 0}).size(), 8U);
}

TEST(Vector3ToolsTest, ConeDirectionsStayInsideTheCone) {
    Engine::Random::Seed(11);
    const glm::vec3 input(0, 0, 5);
    for (int i = 0; i < 100; ++i) {
        const auto v = Vector3Tools::GetRandomVectorOnCone(input, 30.0F);
        // The component along the input keeps its length and the deviation is added sideways, up
        // to 5 * tan(30°), about 2.89. A tilted result is therefore longer than the input.
        EXPECT_NEAR(v.z, 5.0F, 1e-4F);
        EXPECT_LE(std::hypot(v.x, v.y), 5.0F * std::tan(glm::radians(30.0F)) + 1e-4F);
    }
    // A zero angle leaves no room for deviation, and an input along x shows that the cone follows
    // the input rather than the z axis.
    const auto sideways = Vector3Tools::GetRandomVectorOnCone({3, 0, 0}, 0.0F);
    ExpectNear(sideways, {3, 0, 0});
}

TEST(QuaternionToolsTest, SmoothDampApproachesTheTargetWithoutOvershoot) {
    const glm::quat target = glm::angleAxis(glm::radians(90.0F), glm::vec3(0, 0, 1));
    glm::quat current(1, 0, 0, 0);
    // Carried from call to call: each step reads the velocity and updates it, so it must outlive
    // the loop body.
    float velocity = 0.0F;
    float previousAngle = 90.0F;
    for (int frame = 0; frame < 120; ++frame) {
        current = QuaternionTools::SmoothDamp(current, target, velocity, 0.2F, 1.0F / 60.0F);
        // The absolute value is needed because q and -q are the same rotation, and the cap at 1
        // because rounding could push the dot product above it and make acos return NaN.
        const float angle =
            glm::degrees(2.0F * std::acos(std::min(std::abs(glm::dot(current, target)), 1.0F)));
        // The angle is unsigned, so swinging past the target would show up as a rise between
        // frames.
        EXPECT_LE(angle, previousAngle + 1e-3F);
        previousAngle = angle;
    }
    EXPECT_LT(previousAngle, 0.5F);
    EXPECT_EQ(QuaternionTools::SmoothDamp(target, target, velocity, 0.2F, 0.016F), target);
    // The shorter way round crosses 360, so the result is +20 rather than -340.
    EXPECT_FLOAT_EQ(Smoothing::DeltaAngle(350.0F, 10.0F), 20.0F);
    EXPECT_FLOAT_EQ(Smoothing::DeltaAngle(10.0F, 350.0F), -20.0F);
}

TEST(ColorToolsTest, RemapsColours) {
    const glm::vec4 black(0, 0, 0, 1);
    const glm::vec4 white(1, 1, 1, 1);
    EXPECT_EQ(ColorTools::RemapClamped(5.0F, 0.0F, 10.0F, black, white), glm::vec4(0.5F, 0.5F, 0.5F, 1));
    EXPECT_EQ(ColorTools::RemapClamped(50.0F, 0.0F, 10.0F, black, white), white);
    EXPECT_EQ(ColorTools::RemapClamped(5.0F, 3.0F, 3.0F, black, white), black);
    // The ratio is clamped before the curve, but the curve's output is not: 2 extrapolates the
    // colours to 2, while alpha stays 1 because both ends have 1.
    const CurveFunction overshoot = [](float) { return 2.0F; };
    EXPECT_EQ(ColorTools::RemapClampedWithCurve(5.0F, 0.0F, 10.0F, black, white, overshoot),
              glm::vec4(2, 2, 2, 1));
    EXPECT_EQ(ColorTools::WithAlpha(white, 0.3F).a, 0.3F);
    EXPECT_EQ(ColorTools::Clear(white).a, 0.0F);
    EXPECT_EQ(ColorTools::Opaque(ColorTools::Clear(white)).a, 1.0F);
}

TEST(PerlinNoiseTest, StaysInTheUnitIntervalAndRepeats) {
    // The range starts below zero so that negative coordinates are covered too.
    for (float x = -5.0F; x < 5.0F; x += 0.37F) {
        const float value = PerlinNoise::Sample(x, x * 0.7F + 1337.0F);
        EXPECT_GE(value, 0.0F);
        EXPECT_LE(value, 1.0F);
        EXPECT_EQ(value, PerlinNoise::Sample(x, x * 0.7F + 1337.0F));
    }
    // Both points are off the integer lattice, where gradient noise takes the same value
    // everywhere and the comparison would prove nothing.
    EXPECT_NE(PerlinNoise::Sample(0.3F, 0.6F), PerlinNoise::Sample(2.7F, 5.1F));
}

} // namespace
} // namespace Quorvanel::Common
