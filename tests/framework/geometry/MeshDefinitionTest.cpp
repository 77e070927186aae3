/*
 * Exercises the lazy life cycle of a mesh definition: arrays are built on the first read, kept
 * until something marks them dirty, and given up when a mesh is generated. A plane can build
 * itself again after that, whereas a plain definition holds just what it was given. The order of
 * reads, matrix changes and mesh generation therefore decides what each check sees.
 */
#include "framework/geometry/MeshDefinition.h"

#include "engine/core/Exceptions.h"
#include "framework/geometry/Circle.h"
#include "framework/geometry/Plane.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace Quorvanel::Common {
namespace {

TEST(MeshDefinitionTest, ReadsBuildOnceAndHandOutCopies) {
    Plane plane(2, 2);
    EXPECT_TRUE(plane.AreVerticesDirty());
    auto first = plane.Vertices();
    EXPECT_FALSE(plane.AreVerticesDirty());
    // Writing to the returned array must not reach the plane, whose first corner is read again
    // below.
    first[0] = glm::vec3(9.0F);
    EXPECT_EQ(plane.Vertices()[0], glm::vec3(-0.5F, 0, -0.5F));
    EXPECT_EQ(plane.NTriangle(), 6);
}

TEST(MeshDefinitionTest, OnlyADifferentMatrixMarksTheVerticesDirty) {
    Plane plane(2, 2);
    plane.Vertices();
    // The matrix is already the identity, so setting it again must not cost a rebuild.
    plane.SetTransformMatrix(glm::mat4(1.0F));
    EXPECT_FALSE(plane.AreVerticesDirty());
    plane.SetTransformMatrix(glm::translate(glm::mat4(1.0F), glm::vec3(0, 2, 0)));
    EXPECT_TRUE(plane.AreVerticesDirty());
    EXPECT_EQ(plane.Vertices()[3], glm::vec3(0.5F, 2, 0.5F));
    EXPECT_EQ((*plane.uv)[3], glm::vec2(1, 1));
}

TEST(MeshDefinitionTest, GenerateMeshAddsColoursOnlyWhenThereIsOnePerVertex) {
    Plane plane(2, 2);
    // Three colours for four vertices do not match, so the mesh gets none instead of a partial
    // array.
    plane.colors = std::vector<glm::vec4>(3, glm::vec4(1.0F));
    const auto withoutColours = plane.GenerateMesh(false, false);
    EXPECT_TRUE(withoutColours.Colors().empty());
    EXPECT_EQ(withoutColours.Uv().size(), 4U);
    EXPECT_EQ(withoutColours.GetIndexFormat(), Engine::IndexFormat::UInt16);

    plane.SetColor(glm::vec4(1, 0, 0, 1));
    const auto mesh = plane.GenerateMesh(true);
    EXPECT_EQ(mesh.Colors().size(), 4U);
    EXPECT_EQ(mesh.GetIndexFormat(), Engine::IndexFormat::UInt32);
    EXPECT_NEAR(mesh.Normals()[0].y, 1.0F, 1e-6F);
}

TEST(MeshDefinitionTest, AfterGenerateMeshTheArraysAreGoneUntilARebuildIsForced) {
    Plane plane(2, 2);
    plane.GenerateMesh();
    EXPECT_THROW(plane.Vertices(), Engine::InvalidOperationException);
    // A plane can recompute its arrays from its row and column counts, so forcing an update brings
    // the four vertices back.
    plane.ForceVerticesUpdate();
    EXPECT_EQ(plane.NVertex(), 4);

    MeshDefinition plain;
    plain.SetVertices({glm::vec3(1.0F)});
    plain.SetTriangles({});
    plain.GenerateMesh();
    // A plain definition has no shape to rebuild from, so the same call cannot restore its arrays
    // and the read still throws.
    plain.ForceVerticesUpdate();
    EXPECT_THROW(plain.Vertices(), Engine::InvalidOperationException);
}

TEST(MeshDefinitionTest, CloneIsAPlainDefinitionThatKeepsItsOwnArrays) {
    Plane plane(2, 2);
    auto clone = plane.Clone();
    // Changing the source after cloning rebuilds it with 3 x 2 = 6 vertices. The clone must stay
    // at 4.
    plane.SetNRow(3);
    EXPECT_EQ(plane.NVertex(), 6);
    EXPECT_EQ(clone.NVertex(), 4);
    EXPECT_EQ(clone.Triangles(), (std::vector<int>{2, 1, 0, 1, 2, 3}));
    EXPECT_EQ(clone.uv->size(), 4U);
}

TEST(MeshDefinitionTest, ForceTransformAppliesTheMatrixToVerticesSetFromOutside) {
    MeshDefinition definition;
    definition.SetVertices({glm::vec3(1, 0, 0)});
    definition.SetTransformMatrix(glm::scale(glm::mat4(1.0F), glm::vec3(3.0F)));
    // Applies the matrix to the stored vertices in place, 1 x 3 = 3 on x, and leaves them clean so
    // that the next read does not start a rebuild.
    definition.ForceTransform();
    EXPECT_FALSE(definition.AreVerticesDirty());
    EXPECT_EQ(definition.Vertices()[0], glm::vec3(3, 0, 0));
}

} // namespace
} // namespace Quorvanel::Common
