/*
 * Checks the vertex and index buffers of a plain cube, a cube with a grid on each face, and a
 * sphere made by projecting that grid. Expected sizes are worked out from points and cells per
 * face, and a shared helper verifies that the winding faces outward. The subdivided cube rebuilds
 * lazily, so several tests build it first and then look at its dirty flags.
 */
#include "framework/geometry/Cube.h"

#include "engine/core/Exceptions.h"
#include "framework/geometry/SphereFromCube.h"
#include "framework/geometry/SubdividedCube.h"
#include "tests/framework/geometry/SolidChecks.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace Quorvanel::Common {
namespace {

using Testing::AllAtDistance;
using Testing::AllFacesPointOutward;

TEST(CubeTest, EightCornersTwelveOutwardTriangles) {
    Cube cube;
    const auto vertices = cube.Vertices();
    const auto triangles = cube.Triangles();
    EXPECT_EQ(vertices.size(), 8U);
    EXPECT_EQ(vertices[1], glm::vec3(0.5F, -0.5F, 0.5F));
    // Indices, not triangles: twelve triangles of three.
    EXPECT_EQ(triangles.size(), 36U);
    EXPECT_EQ(std::vector<int>(triangles.begin(), triangles.begin() + 6),
              (std::vector<int>{2, 1, 0, 0, 1, 3}));
    EXPECT_TRUE(AllFacesPointOutward(vertices, triangles));
}

TEST(SubdividedCubeTest, SmallestCubeHasSixPlanes) {
    SubdividedCube cube;
    // Divisions count points along an edge, so 2 is the smallest grid: 6 faces of 4 points make 24
    // vertices, and one cell each makes 36 indices.
    EXPECT_EQ(cube.NDivision(), glm::ivec3(2));
    const auto triangles = cube.Triangles();
    const auto vertices = cube.Vertices();
    EXPECT_EQ(vertices.size(), 24U);
    EXPECT_EQ(triangles.size(), 36U);
    EXPECT_TRUE(AllFacesPointOutward(vertices, triangles));
}

TEST(SubdividedCubeTest, FaceGridsFollowTheDivisions) {
    SubdividedCube cube(glm::ivec3(3, 4, 5));
    // Faces do not share vertices: two each of 3x5, 3x4 and 4x5 points, so 30 + 24 + 40 = 94.
    EXPECT_EQ(cube.NVertex(), 2 * 15 + 2 * 12 + 2 * 20);
    EXPECT_EQ(cube.NVertex(), 94);
    EXPECT_TRUE(AllFacesPointOutward(cube.Vertices(), cube.Triangles()));
}

TEST(SubdividedCubeTest, OpenFacesAreLeftOut) {
    SubdividedCube cube;
    // Building both buffers clears the dirty flags, so the flag checked below can only come from
    // the setter.
    cube.Vertices();
    cube.Triangles();
    cube.SetCloseUp(false);
    EXPECT_TRUE(cube.AreVerticesDirty());
    EXPECT_EQ(cube.NVertex(), 20);
    // Only the top edges of the four side faces remain at the top.
    const auto vertices = cube.Vertices();
    EXPECT_EQ(
        std::count_if(vertices.begin(), vertices.end(), [](const glm::vec3& v) { return v.y > 0.4999F; }), 8);
    cube.Triangles();
    // Setting the value it already has must not cause a rebuild.
    cube.SetCloseUp(false);
    EXPECT_FALSE(cube.AreTrianglesDirty());
    for (auto close :
         {&SubdividedCube::SetCloseDown, &SubdividedCube::SetCloseRight, &SubdividedCube::SetCloseLeft,
          &SubdividedCube::SetCloseForward, &SubdividedCube::SetCloseBackward}) {
        (cube.*close)(false);
    }
    // With the top already open and the other five faces now opened as well, nothing is left to
    // build.
    EXPECT_THROW(cube.Vertices(), Engine::InvalidOperationException);
}

TEST(SubdividedCubeTest, RemovedChunksCarryTheCubeTransform) {
    SubdividedCube cube(glm::ivec3(3, 3, 3));
    cube.SetTransformMatrix(glm::translate(glm::mat4(1.0F), glm::vec3(0.0F, 2.0F, 0.0F)));
    // A chunk of 2 by 2 points is one cell. The hole is returned with the cube's transform
    // applied, so the top at 0.5 appears at 2.5 after the move by 2.
    const auto holes = cube.RemoveChunksAt(Face::UP, {PlaneChunkIn(2, 2, 0, 0)});
    ASSERT_EQ(holes.size(), 1U);
    for (const auto& v : holes[0].vertices) {
        EXPECT_NEAR(v.y, 2.5F, 1e-6F);
    }
    // The next build merges the cut plane: one cell of the top is missing.
    EXPECT_EQ(cube.NTriangle(), 6 * 4 * 6 - 6);
    EXPECT_THROW(SubdividedCube().RemoveChunksAt(Face::UP, {PlaneChunkIn(2, 2, 5, 0)}),
                 Engine::ArgumentOutOfRangeException);
    cube.SetCloseLeft(false);
    // A face that is left open has no plane to cut, which is a different error from a chunk that
    // lies outside the grid.
    EXPECT_THROW(cube.RemoveChunksAt(Face::LEFT, {PlaneChunkIn(2, 2, 0, 0)}), Engine::ArgumentException);
}

TEST(SphereFromCubeTest, VerticesLieOnTheSphere) {
    SphereFromCube sphere(glm::ivec3(3, 3, 3));
    const auto vertices = sphere.Vertices();
    EXPECT_TRUE(AllAtDistance(vertices, 0.5F, 1e-6F));
    // The top face's centre, row 1 column 1 of the first plane.
    EXPECT_NEAR(vertices[4].y, 0.5F, 1e-6F);
    EXPECT_TRUE(AllFacesPointOutward(vertices, sphere.Triangles()));
}

TEST(SphereFromCubeTest, TransformAppliesAfterTheProjection) {
    SphereFromCube sphere(glm::ivec3(3, 3, 3));
    sphere.SetTransformMatrix(glm::scale(glm::mat4(1.0F), glm::vec3(2.0F)));
    // The radius doubles from 0.5 to 1. Scaling before the projection would have been undone by it
    // and left 0.5.
    EXPECT_TRUE(AllAtDistance(sphere.Vertices(), 1.0F, 1e-6F));
}

} // namespace
} // namespace Quorvanel::Common
