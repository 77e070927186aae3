/*
 * Checks what Mesh derives from a flat quad, which indices and attribute arrays it refuses, and
 * what Clear leaves in place.
 */
#include "engine/mesh/Mesh.h"

#include "engine/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Unit square in the plane y = 0, made of two triangles sharing the edge 1-2. Both are wound so
// that their normals point to +y. Vertices go in first because indices are checked against them.
Engine::Mesh Quad() {
    Engine::Mesh mesh("quad");
    mesh.SetVertices({{-0.5F, 0, -0.5F}, {0.5F, 0, -0.5F}, {-0.5F, 0, 0.5F}, {0.5F, 0, 0.5F}});
    mesh.SetTriangles({2, 1, 0, 1, 2, 3});
    mesh.SetUv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    return mesh;
}

TEST(MeshTest, NormalsFollowTheWindingAndBoundsEncloseTheVertices) {
    auto mesh = Quad();
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    mesh.RecalculateTangents();
    ASSERT_EQ(mesh.Normals().size(), 4U);
    for (const auto& normal : mesh.Normals()) {
        EXPECT_NEAR(normal.y, 1.0F, 1e-6F);
    }
    EXPECT_EQ(mesh.GetBounds().Min(), glm::vec3(-0.5F, 0, -0.5F));
    EXPECT_EQ(mesh.GetBounds().Max(), glm::vec3(0.5F, 0, 0.5F));
    // u grows along x, so the tangent points to +x.
    EXPECT_NEAR(mesh.Tangents()[0].x, 1.0F, 1e-6F);
}

TEST(MeshTest, RefusesIndicesOutsideTheVerticesOrTheIndexFormat) {
    auto mesh = Quad();
    // Four vertices allow indices 0 to 3.
    EXPECT_THROW(mesh.SetTriangles({0, 1, 4}), Engine::ArgumentException);
    EXPECT_THROW(mesh.SetTriangles({0, 1}), Engine::ArgumentException);
    EXPECT_THROW(mesh.SetColors({{1, 1, 1, 1}}), Engine::ArgumentException);

    Engine::Mesh big;
    big.SetVertices(std::vector<glm::vec3>(70000));
    // 69999 is a valid vertex here but exceeds 65535, the largest 16-bit index.
    EXPECT_THROW(big.SetTriangles({0, 1, 69999}), Engine::ArgumentException);
    big.SetIndexFormat(Engine::IndexFormat::UInt32);
    EXPECT_NO_THROW(big.SetTriangles({0, 1, 69999}));
    EXPECT_THROW(big.SetIndexFormat(Engine::IndexFormat::UInt16), Engine::ArgumentException);
}

TEST(MeshTest, ClearKeepsTheIndexFormat) {
    auto mesh = Quad();
    mesh.SetIndexFormat(Engine::IndexFormat::UInt32);
    mesh.Clear();
    EXPECT_EQ(mesh.VertexCount(), 0U);
    EXPECT_TRUE(mesh.Triangles().empty());
    EXPECT_EQ(mesh.GetIndexFormat(), Engine::IndexFormat::UInt32);
}

} // namespace
