/*
 * Checks a plane bent along a curve and a pipe with an inner and an outer wall. The default plane
 * is compared point by point with a formula, and the pipe by its counts, radii and outward faces.
 * The custom profile test records the arguments that the pipe passes for each vertex.
 */
#include "framework/geometry/CurvedPipe.h"
#include "framework/geometry/CurvedPlane.h"
#include "framework/geometry/CustomParametricFunction.h"
#include "tests/framework/geometry/SolidChecks.h"

#include <gtest/gtest.h>

namespace Quorvanel::Common {
namespace {

using Testing::AllFacesPointOutward;
using Testing::FaceNormal;

TEST(CurvedPlaneTest, DefaultGridAlongTheStraightCurve) {
    CurvedPlane plane;
    const auto vertices = plane.Vertices();
    ASSERT_EQ(vertices.size(), 25U);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            // The z term adds the row's own depth, up to 5, to the straight curve's advance, up to
            // 1, so the last row lies at 6.
            const glm::vec3 expected(5.0F * j / 4.0F, 0.0F, i / 4.0F + 5.0F * i / 4.0F);
            const glm::vec3& actual = vertices[static_cast<std::size_t>(i * 5 + j)];
            EXPECT_NEAR(actual.x, expected.x, 1e-5F);
            EXPECT_NEAR(actual.y, expected.y, 1e-5F);
            EXPECT_NEAR(actual.z, expected.z, 1e-5F);
        }
    }
    Plane reference;
    // Vertices runs on both planes before uv is dereferenced and compared.
    reference.Vertices();
    EXPECT_EQ(*plane.uv, *reference.uv);
    const auto triangles = plane.Triangles();
    EXPECT_NEAR(FaceNormal(vertices, triangles, 0).y, 1.0F, 1e-5F);
}

TEST(CurvedPipeTest, DefaultPipeHasTwoWallsAndFacesOutward) {
    CurvedPipe pipe;
    const auto vertices = pipe.Vertices();
    const auto triangles = pipe.Triangles();
    // Two walls of 24 rings with 12 points. The walls take 2 * 1656 indices and the two end rims
    // 72 each, 3456 in all.
    EXPECT_EQ(vertices.size(), 576U);
    EXPECT_EQ(triangles.size(), 3456U);
    EXPECT_NEAR(vertices[0].x, 0.3F, 1e-6F);
    // The whole inner wall comes first, so the outer one starts at 288.
    EXPECT_NEAR(vertices[288].x, 0.5F, 1e-6F);
    EXPECT_TRUE(AllFacesPointOutward(vertices, triangles));
}

TEST(CurvedPipeTest, TwoRingsAtLeast) {
    CurvedPipe pipe;
    pipe.SetNLengthDivision(1);
    // One ring cannot span a wall, so the setter raises the value to 2.
    EXPECT_EQ(pipe.NLengthDivision(), 2);
    EXPECT_EQ(pipe.NVertex(), 48);
    EXPECT_EQ(pipe.NTriangle(), 12 * 12 * 2);
    EXPECT_TRUE(AllFacesPointOutward(pipe.Vertices(), pipe.Triangles()));
}

TEST(CurvedPipeTest, CustomProfileReceivesBothRadii) {
    std::vector<std::vector<float>> calls;
    const CustomParametricFunction square([&calls](const std::vector<float>& ts) {
        calls.push_back(ts);
        // The returned point is irrelevant here; only the recorded arguments are checked.
        return glm::vec3(1.0F, 0.0F, 0.0F);
    });
    CurvedPipe pipe(nullptr, &square, nullptr, 0.3F, 0.5F, 0.0F, 4, 2);
    pipe.Vertices();
    // 4 points on 2 rings for 2 walls make 16 calls.
    ASSERT_EQ(calls.size(), 16U);
    EXPECT_EQ(calls[0], (std::vector<float>{0.0F, 0.0F, 0.3F, 0.0F}));
    // The last argument is the distance from the inner radius: 0 for the inner wall and 0.5 - 0.3
    // = 0.2 for the outer one, which is called next.
    EXPECT_FLOAT_EQ(calls[1][3], 0.2F);
}

TEST(CurvedPipeTest, StartAngleTurnsTheDefaultProfile) {
    CurvedPipe pipe;
    pipe.SetStartAngle(90.0F);
    const auto vertices = pipe.Vertices();
    EXPECT_NEAR(vertices[0].x, 0.0F, 1e-6F);
    EXPECT_NEAR(vertices[0].y, 0.3F, 1e-6F);
}

} // namespace
} // namespace Quorvanel::Common
