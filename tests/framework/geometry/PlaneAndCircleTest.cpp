/*
 * Checks the vertex order, index lists and dirty flags of the flat plane and circle meshes on
 * grids small enough to list by hand. Vertices and triangles are rebuilt on request, so the cases
 * read both lists first to clear the flags, then call a setter and see which flag comes back.
 */
#include "framework/geometry/Circle.h"
#include "framework/geometry/Plane.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace Quorvanel::Common {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6F);
    EXPECT_NEAR(actual.y, expected.y, 1e-6F);
    EXPECT_NEAR(actual.z, expected.z, 1e-6F);
}

TEST(PlaneTest, TwoByTwoGrid) {
    Plane plane(2, 2);
    EXPECT_EQ(plane.Vertices(), (std::vector<glm::vec3>{
                                    {-0.5F, 0, -0.5F}, {0.5F, 0, -0.5F}, {-0.5F, 0, 0.5F}, {0.5F, 0, 0.5F}}));
    // Both triangles wind so that the cross product of their edges points to +y, the visible side.
    EXPECT_EQ(plane.Triangles(), (std::vector<int>{2, 1, 0, 1, 2, 3}));
    EXPECT_EQ(*plane.uv, (std::vector<glm::vec2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
}

TEST(PlaneTest, DefaultSizeAndSetterClamps) {
    Plane plane;
    EXPECT_EQ(plane.NVertex(), 25);
    // NTriangle() counts index entries, not triangles: 4 x 4 cells x 2 triangles x 3 = 96.
    EXPECT_EQ(plane.NTriangle(), 96);
    plane.SetNRow(1);
    EXPECT_EQ(plane.NRow(), 2);
    plane.Vertices();
    plane.Triangles();
    // The row count is already 2 after the clamp, so setting it again must not mark anything
    // dirty.
    plane.SetNRow(2);
    EXPECT_FALSE(plane.AreVerticesDirty());
    EXPECT_FALSE(plane.AreTrianglesDirty());
}

TEST(CircleTest, ThreeSpokesOneRing) {
    Circle circle(3, 1);
    EXPECT_EQ(circle.NVertex(), 4);
    // The list has room for 3 spokes x 1 ring x 6 = 18 entries. The fan around the centre needs 9,
    // and the rest stay 0 as triangles without area.
    EXPECT_EQ(circle.Triangles(), (std::vector<int>{2, 1, 0, 3, 2, 0, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    ExpectNear(circle.Vertices()[1], {0.5F, 0, 0});
}

TEST(CircleTest, FourSpokesTwoRings) {
    Circle circle(4, 2);
    EXPECT_EQ(circle.NVertex(), 9);
    const auto triangles = circle.Triangles();
    ASSERT_EQ(triangles.size(), 48U);
    EXPECT_EQ((std::vector<int>(triangles.begin(), triangles.begin() + 3)), (std::vector<int>{3, 2, 1}));
    // The outer ring takes 4 cells x 6 = 24 entries, so the fan around centre vertex 0 starts at
    // entry 24 and the zero padding at 36.
    EXPECT_EQ((std::vector<int>(triangles.begin() + 24, triangles.begin() + 27)),
              (std::vector<int>{3, 1, 0}));
    EXPECT_EQ((std::vector<int>(triangles.begin() + 36, triangles.end())), std::vector<int>(12, 0));
    ExpectNear(circle.Vertices()[1], {0.25F, 0, 0});
    ExpectNear(circle.Vertices()[2], {0.5F, 0, 0});
}

TEST(CircleTest, StartAngleRebuildsOnlyTheVertices) {
    Circle circle(4, 1);
    circle.Vertices();
    circle.Triangles();
    // The angle is in degrees and moves positions only, so the index list stays valid.
    circle.SetStartAngle(90.0F);
    EXPECT_TRUE(circle.AreVerticesDirty());
    EXPECT_FALSE(circle.AreTrianglesDirty());
    ExpectNear(circle.Vertices()[1], {0, 0, 0.5F});
}

TEST(CircleTest, TransformMovesTheCentreToo) {
    Circle circle(3, 1);
    circle.SetTransformMatrix(glm::translate(glm::mat4(1.0F), glm::vec3(1, 2, 3)));
    ExpectNear(circle.Vertices()[0], {1, 2, 3});
    circle.SetNCircleDivision(1);
    EXPECT_EQ(circle.NCircleDivision(), 3);
    circle.SetNAreaDivision(0);
    EXPECT_EQ(circle.NAreaDivision(), 1);
}

TEST(CircleTest, PolygonHelpers) {
    EXPECT_NEAR(Circle::GetPolySideFromRadius(1.0F, 6), 1.0F, 1e-6F);
    EXPECT_NEAR(Circle::GetPolyRadiusFromSide(1.0F, 6), 1.0F, 1e-6F);
    // For a square of radius 1 this is the distance from the centre to the middle of a side, cos
    // 45 degrees.
    EXPECT_NEAR(Circle::GetTriHeightFromRadius(1.0F, 4), std::sqrt(0.5F), 1e-6F);
    EXPECT_FLOAT_EQ(Circle::GetPolyRadiusFromSide(2.0F, 1), 0.5F);
}

} // namespace
} // namespace Quorvanel::Common
