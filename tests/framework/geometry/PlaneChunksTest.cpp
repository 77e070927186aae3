/*
 * Checks how rectangular chunks are cut out of a plane's index list and which ring of border
 * vertices comes back. Chunk sizes count vertices, not cells, and can be given as integers or as
 * fractions of the grid. The default plane used here has 5 x 5 vertices numbered row by row, so
 * vertex 6 is row 1, column 1, and each cell takes 6 index entries.
 */
#include "engine/core/Exceptions.h"
#include "framework/geometry/Plane.h"

#include <gtest/gtest.h>

namespace Quorvanel::Common {
namespace {

TEST(PlaneChunksTest, ChunkFromIntegersRaisesSmallSizesToTwo) {
    // Two vertices are the least that enclose a cell, so a width of 1 becomes 2. The literal types
    // choose the constructor: integers here, floats below.
    const PlaneChunkIn chunk(1, 5, 0, 0);
    EXPECT_EQ(chunk.width, 2);
    EXPECT_EQ(chunk.height, 5);
    EXPECT_EQ(chunk.widthPercent, 0.0F);
    EXPECT_EQ(chunk.heightPositionPercent, 0.0F);
    const PlaneChunkIn fractions(0.5F, 0.5F, 0.0F, 0.0F);
    // Fractions give no vertex counts until a grid is known, so the integer fields hold -1.
    EXPECT_EQ(fractions.width, -1);
    EXPECT_EQ(fractions.startY, -1);
}

TEST(PlaneChunksTest, SmallestChunkRemovesOneCellAndReturnsItsRing) {
    Plane plane;
    // 0.5 x 5 truncates to 2 vertices each way, which is one cell. Its corners come back in order
    // around the border.
    EXPECT_EQ(plane.RemoveChunkAndGetIndexes(0.5F, 0.5F, 0.0F, 0.0F), (std::vector<int>{0, 1, 6, 5}));
    const auto triangles = plane.Triangles();
    ASSERT_EQ(triangles.size(), 90U);
    // The first cell (5, 1, 0, 1, 5, 6) is gone; the second cell now opens the list.
    EXPECT_EQ(std::vector<int>(triangles.begin(), triangles.begin() + 6),
              (std::vector<int>{6, 2, 1, 2, 6, 7}));
}

TEST(PlaneChunksTest, ThreeByThreeChunkRemovesFourCells) {
    Plane plane;
    const auto chunk = plane.RemoveChunk(PlaneChunkIn(0.7F, 0.7F, 0.0F, 0.0F));
    // 0.7 x 5 truncates to 3 vertices, so 2 x 2 cells go. The ring runs around the border and
    // leaves out inner vertex 6.
    EXPECT_EQ(chunk.indices, (std::vector<int>{0, 1, 2, 7, 12, 11, 10, 5}));
    EXPECT_EQ(plane.NTriangle(), 96 - 24);
    ASSERT_EQ(chunk.vertices.size(), 8U);
    EXPECT_EQ(chunk.vertices[0], glm::vec3(-0.5F, 0.0F, -0.5F));
    EXPECT_EQ(chunk.vertices[4], glm::vec3(0.0F, 0.0F, 0.0F));
    EXPECT_NEAR(chunk.centroid.x, -0.25F, 1e-6F);
    EXPECT_NEAR(chunk.centroid.z, -0.25F, 1e-6F);
}

TEST(PlaneChunksTest, OverlappingChunksCutSharedCellsOnceAndKeepTheirRings) {
    Plane plane;
    // The second chunk is the cell 6, 7, 12, 11, which the first already covers. The index list
    // therefore shrinks by 24 entries and not 30, yet both rings are returned whole.
    const auto outputs = plane.RemoveChunks({PlaneChunkIn(3, 3, 0, 0), PlaneChunkIn(2, 2, 1, 1)});
    ASSERT_EQ(outputs.size(), 2U);
    EXPECT_EQ(outputs[0].indices, (std::vector<int>{0, 1, 2, 7, 12, 11, 10, 5}));
    EXPECT_EQ(outputs[1].indices, (std::vector<int>{6, 7, 12, 11}));
    EXPECT_EQ(plane.NTriangle(), 96 - 24);
}

TEST(PlaneChunksTest, ChunksReachingPastTheGridAreRefusedAndChangeNothing) {
    Plane plane;
    // Three columns from column 3 would need column 5, but the last one is 4.
    EXPECT_THROW(plane.RemoveChunks({PlaneChunkIn(3, 3, 3, 0)}), Engine::ArgumentOutOfRangeException);
    // The first chunk alone would fit. The unchanged count at the end shows that the whole list is
    // checked before anything is cut.
    EXPECT_THROW(plane.RemoveChunks({PlaneChunkIn(2, 2, 0, 0), PlaneChunkIn(2, 6, 0, 0)}),
                 Engine::ArgumentOutOfRangeException);
    // Derived from fractions: width 5 at position 1 would start at column trunc(1 x (5 - 3 - 1)) = 1.
    EXPECT_THROW(plane.RemoveChunkAndGetIndexes(1.0F, 0.5F, 1.0F, 0.0F), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(plane.RemoveChunks({PlaneChunkIn()}), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(plane.NTriangle(), 96);
}

TEST(PlaneChunksTest, ChunkStartWrapsAroundTheColumns) {
    Plane plane;
    glm::vec3 pos;
    glm::vec3 direction;
    const auto ring = plane.GetChunkStartVerticesPosAndDirection(pos, direction, 2, 0.0F, 0.0F);
    const auto vertices = plane.Vertices();
    // The columns wrap, so this start pairs column 4 with column 0 in rows 0 and 1. The centre is
    // the mean of the four: x cancels to 0, z is (-0.5 - 0.25) / 2 = -0.375.
    EXPECT_EQ(ring, (std::vector<glm::vec3>{vertices[4], vertices[0], vertices[5], vertices[9]}));
    EXPECT_NEAR(pos.x, 0.0F, 1e-6F);
    EXPECT_NEAR(pos.z, -0.375F, 1e-6F);
    // Asking for a start ring reads the grid without cutting it.
    EXPECT_EQ(plane.NTriangle(), 96);
}

TEST(PlaneChunksTest, ChunkStartDirectionPointsIntoTheFace) {
    Plane plane;
    glm::vec3 pos;
    glm::vec3 direction;
    const auto ring = plane.GetChunkStartVerticesPosAndDirection(pos, direction, 3, 0.5F, 0.5F);
    EXPECT_EQ(ring.size(), 8U);
    // The faces look towards +y, so the direction into them is -y.
    EXPECT_NEAR(direction.y, -1.0F, 1e-6F);
    EXPECT_THROW(plane.GetChunkStartVerticesPosAndDirection(pos, direction, 1, 0.0F, 0.0F),
                 Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(plane.GetChunkStartVerticesPosAndDirection(pos, direction, 6, 0.0F, 0.0F),
                 Engine::ArgumentOutOfRangeException);
}

} // namespace
} // namespace Quorvanel::Common
