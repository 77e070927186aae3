/*
 * Builds outline hulls at two levels: a mesh builder that pushes vertices outward and reverses the
 * faces, and an object builder that places such a mesh beside the original in the scene. Vertices
 * at equal positions have to move together, or the hull would split open at hard edges. The source
 * mesh is left unchanged, and both builders throw when there is no mesh to work from.
 */
#include "framework/geometry/OutlineBuilder.h"

#include "engine/core/Exceptions.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/geometry/MeshOutlineBuilder.h"
#include "framework/geometry/SubdividedCube.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

namespace Quorvanel::Common {
namespace {

// Four vertices per face at exactly shared corner positions, normals per face.
std::shared_ptr<const Engine::Mesh> CubeMesh() {
    SubdividedCube cube;
    const auto triangles = cube.Triangles();
    auto vertices = cube.Vertices();
    for (auto& v : vertices) {
        // Snaps each coordinate to a multiple of 0.5 so that the copies of a corner on different
        // faces are exactly equal. For example 0.4999999 doubles to 0.9999998, rounds to 1 and
        // becomes 0.5.
        v = glm::round(v * 2.0F) * 0.5F;
    }
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    // Normals depend on both arrays, so this comes last. No vertex is shared between faces, which
    // keeps each normal perpendicular to its own face.
    mesh->RecalculateNormals();
    return mesh;
}

TEST(MeshOutlineBuilderTest, SharedCornersMoveTogetherAlongTheDiagonal) {
    const auto source = CubeMesh();
    ASSERT_EQ(source->VertexCount(), 24U);
    const auto outline = MeshOutlineBuilder().SetMesh(source).SetSize(0.1F).Build();
    // The three face normals at a corner average to the diagonal, so a move of 0.1 is about 0.0577
    // on each axis. A corner at 0.5 ends near 0.5577.
    const float step = 0.1F / std::sqrt(3.0F);
    for (std::size_t i = 0; i < source->VertexCount(); ++i) {
        const glm::vec3 corner = source->Vertices()[i];
        const glm::vec3 expected = corner + glm::sign(corner) * step;
        EXPECT_NEAR(glm::distance(outline->Vertices()[i], expected), 0.0F, 1e-6F) << i;
    }
    // Every face of the hull looks into the cube.
    const auto& v = outline->Vertices();
    const auto& t = outline->Triangles();
    for (std::size_t k = 0; k < t.size(); k += 3) {
        const glm::vec3 a = v[static_cast<std::size_t>(t[k])];
        const glm::vec3 b = v[static_cast<std::size_t>(t[k + 1])];
        const glm::vec3 c = v[static_cast<std::size_t>(t[k + 2])];
        // The sum of the corners points from the cube's centre at the origin towards the face. A
        // negative product with the face normal means that the face looks inward.
        EXPECT_LT(glm::dot(glm::cross(b - a, c - a), a + b + c), 0.0F) << k;
    }
    EXPECT_EQ(source->Triangles()[0], outline->Triangles().back());
}

TEST(MeshOutlineBuilderTest, DistinctVerticesMoveAlongTheirOwnNormal) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    // This order makes the normal point up along y, which is why vertex 1 rises to 0.5 in the
    // outline.
    mesh->SetTriangles({0, 2, 1});
    mesh->RecalculateNormals();
    const auto outline = MeshOutlineBuilder(mesh, 0.5F).Build();
    EXPECT_EQ(outline->Vertices()[1], glm::vec3(1.0F, 0.5F, 0.0F));
    EXPECT_EQ(outline->Triangles(), (std::vector<int32_t>{1, 2, 0}));
    // The builder must work on its own copy, since the source mesh may still be in use elsewhere.
    EXPECT_EQ(mesh->Vertices()[1], glm::vec3(1.0F, 0.0F, 0.0F));
    const auto same = MeshOutlineBuilder(mesh, 0.0F).Build();
    EXPECT_EQ(same->Vertices(), mesh->Vertices());
}

TEST(MeshOutlineBuilderTest, NeedsAMesh) {
    try {
        MeshOutlineBuilder().Build();
        // Reached just when Build() did not throw. The try block is used instead of EXPECT_THROW
        // because the message is compared as well.
        FAIL();
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Cannot build without Mesh");
    }
}

class OutlineBuilderTest : public Engine::Testing::EngineTest {};

TEST_F(OutlineBuilderTest, OutlineIsASiblingAtTheSamePlacement) {
    auto* parent = Engine::SceneObject::Create("Shelf");
    auto* gem = Engine::SceneObject::Create("Gem", parent);
    gem->Transform().SetLocalPosition({1.0F, 2.0F, 3.0F});
    // A scale other than one shows that the outline takes over the local scale as well as the
    // position.
    gem->Transform().SetLocalScale(glm::vec3(2.0F));
    auto* filter = gem->AddComponent<Engine::MeshFilter>();
    filter->SetSharedMesh(CubeMesh());
    const auto material = std::make_shared<const Engine::Material>("Outline");
    auto* outline = OutlineBuilder(filter, 0.05F).SetMaterial(material).Build();
    const auto& object = outline->Owner();
    EXPECT_EQ(object.Name(), "Gem_outline");
    // The outline hangs below the same parent, not below the gem. As a child it would apply the
    // gem's scale a second time on top of its own.
    EXPECT_EQ(object.Parent(), parent);
    EXPECT_EQ(object.Transform().Position(), gem->Transform().Position());
    EXPECT_EQ(object.Transform().LocalScale(), glm::vec3(2.0F));
    EXPECT_EQ(object.GetComponent<Engine::MeshRenderer>()->SharedMaterial(), material);
    EXPECT_EQ(outline->SharedMesh()->VertexCount(), 24U);
}

TEST_F(OutlineBuilderTest, RefusesWithoutAMeshAndCreatesNothing) {
    // No filter was given at all. The case below has a filter whose mesh is unset, and its error
    // has its own text.
    EXPECT_THROW(OutlineBuilder().Build(), Engine::InvalidOperationException);
    auto* gem = Engine::SceneObject::Create("Gem");
    auto* filter = gem->AddComponent<Engine::MeshFilter>();
    try {
        OutlineBuilder(filter, 0.1F).Build();
        FAIL();
    } catch (const Engine::InvalidOperationException& error) {
        // The text is compared character by character, so it has to change together with the
        // message in the builder.
        EXPECT_STREQ(error.what(), "MeshFilter has no sharedMesh, canoot build outline from null");
    }
    EXPECT_EQ(gem->Parent(), nullptr);
}

} // namespace
} // namespace Quorvanel::Common
