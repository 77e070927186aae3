/*
 * Runs the mesh tools on shapes small enough to write out the resulting arrays by hand. Most tests
 * start from a 2 x 2 plane, whose four vertices are joined by the indices 2, 1, 0 and 1, 2, 3. The
 * tools edit arrays, definitions or engine meshes in place, while merging takes the arrays away
 * from its inputs. Exact index lists are compared because their order fixes which side of a face
 * is visible.
 */
#include "framework/geometry/MeshTools.h"

#include "engine/core/Exceptions.h"
#include "framework/geometry/Plane.h"

#include <gtest/gtest.h>

namespace Quorvanel::Common {
namespace {

TEST(MeshToolsTest, HardenEdgeGivesEveryCornerItsOwnVertex) {
    Plane plane(2, 2);
    MeshTools::HardenEdge(plane);
    // Vertices are written in the order the indices name them: 2, 1, 0, 1, 2, 3. Corners 1 and 2
    // lie on the shared diagonal and appear twice, and the UVs follow the same order.
    EXPECT_EQ(plane.Vertices(), (std::vector<glm::vec3>{{-0.5F, 0, 0.5F},
                                                        {0.5F, 0, -0.5F},
                                                        {-0.5F, 0, -0.5F},
                                                        {0.5F, 0, -0.5F},
                                                        {-0.5F, 0, 0.5F},
                                                        {0.5F, 0, 0.5F}}));
    EXPECT_EQ(plane.Triangles(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(*plane.uv, (std::vector<glm::vec2>{{0, 1}, {1, 0}, {0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    EXPECT_FALSE(plane.colors.has_value());
}

TEST(MeshToolsTest, HardenEdgeKeepsAnEmptyColourArray) {
    std::vector<glm::vec3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    std::vector<int> triangles{0, 2, 1};
    std::optional<std::vector<glm::vec2>> uv;
    // Present but empty is a different state from absent. It must stay present, and no colour may
    // be looked up by vertex index.
    std::optional<std::vector<glm::vec4>> colors = std::vector<glm::vec4>{};
    MeshTools::HardenEdge(vertices, triangles, uv, colors);
    ASSERT_TRUE(colors.has_value());
    EXPECT_TRUE(colors->empty());
    EXPECT_EQ(vertices[1], glm::vec3(0, 0, 1));
}

TEST(MeshToolsTest, SubdivideSplitsEachTriangle) {
    std::vector<glm::vec3> vertices{{0, 0, 0}, {2, 0, 0}, {0, 0, 2}};
    std::vector<int> triangles{0, 1, 2};
    MeshTools::Subdivide(vertices, triangles, 2);
    EXPECT_EQ(vertices.size(), 6U);
    // Two divisions give rows of 3, 2 and 1 points, numbered 0 to 2, 3 to 4 and 5. The third
    // triangle, 3, 1, 4, is the inverted one in the middle and keeps the winding of its
    // neighbours.
    EXPECT_EQ(triangles, (std::vector<int>{0, 1, 3, 1, 2, 4, 3, 1, 4, 3, 4, 5}));
    EXPECT_EQ(vertices[1], glm::vec3(1, 0, 0));
    EXPECT_EQ(vertices[4], glm::vec3(1, 0, 1));

    Plane plane(2, 2);
    const auto before = plane.Vertices();
    // One division is the neutral case and must leave the points as they were.
    MeshTools::Subdivide(plane, 1);
    EXPECT_EQ(plane.Vertices(), before);
}

TEST(MeshToolsTest, TerraceOfAFlatTriangleEmitsTwoFullLevels) {
    MeshDefinition definition;
    definition.SetVertices({{0, 2, 0}, {1, 2, 0}, {0, 2, 1}});
    definition.SetTriangles({0, 1, 2});
    ColorPalette palette;
    palette.colors = {glm::vec4(0, 0, 0, 1), glm::vec4(1, 1, 1, 1)};
    // The triangle lies exactly at height 2, so levels 1 and 2 each get a full copy of it, with
    // the palette colours in ascending order of height.
    MeshTools::PlaneTerrace(definition, palette, 1.0F, 0.0F, 2.0F);
    const auto vertices = definition.Vertices();
    ASSERT_EQ(vertices.size(), 6U);
    EXPECT_FLOAT_EQ(vertices[0].y, 1.0F);
    EXPECT_FLOAT_EQ(vertices[3].y, 2.0F);
    EXPECT_EQ(definition.Triangles(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(definition.colors->size(), 6U);
    EXPECT_EQ((*definition.colors)[0], palette.colors[0]);
    EXPECT_EQ((*definition.colors)[3], palette.colors[1]);
}

TEST(MeshToolsTest, TerraceWithACornerExactlyOnALevelCountsItAsUp) {
    MeshDefinition definition;
    definition.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 1}});
    definition.SetTriangles({0, 1, 2});
    ColorPalette palette;
    palette.colors = {glm::vec4(1.0F)};
    MeshTools::PlaneTerrace(definition, palette, 1.0F, 0.0F, 1.0F);
    // Levels -1 and 0 are full triangles (3 + 3), level 1 a roof and a wall (7).
    EXPECT_EQ(definition.NVertex(), 13);
    // The roof is one triangle and the wall a quad of two, so level 1 adds 3 + 6 = 9 indices for
    // its 3 + 4 vertices.
    EXPECT_EQ(definition.NTriangle(), 3 + 3 + 9);
}

TEST(MeshToolsTest, ReverseAndMerge) {
    MeshDefinition definition;
    definition.SetTriangles({0, 1, 2, 3, 4, 5});
    MeshTools::Reverse(definition);
    // Reversing the whole list flips each triangle's winding and also puts the last triangle
    // first.
    EXPECT_EQ(definition.Triangles(), (std::vector<int>{5, 4, 3, 2, 1, 0}));

    Plane a(2, 2);
    Plane b(2, 2);
    auto merged = MeshTools::Merge({&a, &b});
    EXPECT_EQ(merged.NVertex(), 8);
    // The second plane's indices are shifted by the 4 vertices before it, so 2, 1, 0 becomes 6, 5,
    // 4.
    EXPECT_EQ(merged.Triangles(), (std::vector<int>{2, 1, 0, 1, 2, 3, 6, 5, 4, 5, 6, 7}));
    EXPECT_EQ(merged.uv->size(), 8U);
    EXPECT_THROW(a.Vertices(), Engine::InvalidOperationException);
    EXPECT_THROW(MeshTools::Merge({}), Engine::ArgumentException);
}

TEST(MeshToolsTest, BoundaryQueriesOfAQuad) {
    const std::vector<int> triangles{2, 1, 0, 1, 2, 3};
    // The diagonal between 1 and 2 belongs to both triangles and drops out. The four edges left
    // keep their direction and come back as index pairs stored in float vectors.
    EXPECT_EQ(MeshTools::GetExternalEdges(triangles),
              (std::vector<glm::vec2>{{1, 0}, {0, 2}, {2, 3}, {3, 1}}));
    EXPECT_EQ(MeshTools::GetExternalIndices(triangles), (std::vector<int>{1, 0, 2, 3}));
    EXPECT_TRUE(MeshTools::GetInternalIndices(std::vector<glm::vec3>(4), triangles).empty());
    // Vertex 4 is used by no triangle, yet it counts as internal because it lies on no external
    // edge.
    EXPECT_EQ(MeshTools::GetInternalIndices(std::vector<glm::vec3>(5), triangles), (std::vector<int>{4}));
}

TEST(MeshToolsTest, SplitUnsharesAnEngineMesh) {
    Plane plane(2, 2);
    auto mesh = plane.GenerateMesh();
    MeshTools::Split(mesh);
    // Two triangles need 6 separate corners, so UVs and normals have to grow from 4 to 6 along
    // with the vertices.
    EXPECT_EQ(mesh.VertexCount(), 6U);
    EXPECT_EQ(mesh.Uv().size(), 6U);
    EXPECT_EQ(mesh.Triangles(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(mesh.Normals().size(), 6U);
}

} // namespace
} // namespace Quorvanel::Common
