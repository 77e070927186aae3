/*
 * Checks tubes swept along a curve, with open, flat or round ends, and capsules built from a body
 * and two hemispheres. Vertices are stored ring by ring, with a flat start's centre before the
 * body and round caps after it, and many expectations depend on that layout. Null functions in the
 * constructors select the default straight shape.
 */
#include "framework/geometry/Capsule.h"
#include "framework/geometry/CurvedFrustum.h"
#include "tests/framework/geometry/SolidChecks.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace Quorvanel::Common {
namespace {

using Testing::AllFacesPointOutward;

TEST(CurvedFrustumTest, DefaultIsAnOpenStraightTube) {
    CurvedFrustum frustum;
    const auto vertices = frustum.Vertices();
    // 24 rings of 12 points; the 23 gaps between them hold 12 quads each, so 23 * 12 * 6 = 1656
    // indices.
    EXPECT_EQ(vertices.size(), 288U);
    EXPECT_EQ(frustum.NTriangle(), 1656);
    EXPECT_NEAR(vertices[0].x, 0.5F, 1e-6F);
    // Point 3 of 12 is a quarter turn from point 0, hence on the y axis.
    EXPECT_NEAR(vertices[3].y, 0.5F, 1e-6F);
    EXPECT_NEAR(vertices.back().z, 1.0F, 1e-6F);
}

TEST(CurvedFrustumTest, FlatEndsCloseTheTubeOutward) {
    CurvedFrustum frustum(nullptr, nullptr, nullptr, 0.5F, 0.5F, 0.0F, 12, 24, ExtremityType::Flat,
                          ExtremityType::Flat);
    const auto triangles = frustum.Triangles();
    const auto vertices = frustum.Vertices();
    // Each flat end adds one centre vertex and a fan of 12 triangles: 288 + 2 vertices and 1656 +
    // 72 indices.
    EXPECT_EQ(vertices.size(), 290U);
    EXPECT_EQ(triangles.size(), 1728U);
    EXPECT_EQ(vertices.front(), glm::vec3(0.0F));
    EXPECT_EQ(vertices.back(), glm::vec3(0.0F, 0.0F, 1.0F));
    EXPECT_TRUE(AllFacesPointOutward(vertices, triangles));
}

TEST(CurvedFrustumTest, OpenSeamAndSkippedDivisions) {
    CurvedFrustum frustum;
    frustum.SetIsClosed(false);
    // An open seam drops one quad per gap: 11 * 23 * 6.
    EXPECT_EQ(frustum.NTriangle(), 1518);
    frustum.SetIsClosed(true);
    frustum.SetNDivisionToSkip(2);
    const auto vertices = frustum.Vertices();
    // Skipping 2 leaves 10 points on each of the 24 rings, and the remaining points keep their 30
    // degree spacing, so point 9 is still at 270 degrees.
    EXPECT_EQ(vertices.size(), 240U);
    EXPECT_EQ(frustum.NTriangle(), 1380);
    EXPECT_NEAR(vertices[9].y, -0.5F, 1e-6F);
}

TEST(CurvedFrustumTest, RoundEndsShareTheirRimWithTheEndRings) {
    CurvedFrustum frustum(nullptr, nullptr, nullptr, 0.5F, 0.5F, 0.0F, 12, 24, ExtremityType::Round,
                          ExtremityType::Round);
    const auto triangles = frustum.Triangles();
    const auto vertices = frustum.Vertices();
    // Body, then two caps of 12 columns and 7 rows.
    ASSERT_EQ(vertices.size(), 288U + 2U * 84U);
    const std::size_t vs = 6;
    for (std::size_t j = 0; j < 12; ++j) {
        // Index vs within a column is its rim vertex. The start cap begins half a turn round, so
        // column 0 meets ring point 6 and column 7 meets point 1.
        EXPECT_EQ(vertices[288 + vs + j * (vs + 1)], vertices[(6 + j) % 12]) << j;
        // The end cap runs the other way round the last ring: column 0 meets point 0 and column 1
        // meets point 11.
        EXPECT_EQ(vertices[288 + 84 + vs + j * (vs + 1)], vertices[23 * 12 + (12 - j) % 12]) << j;
    }
    EXPECT_TRUE(AllFacesPointOutward(vertices, triangles));
}

TEST(CurvedFrustumTest, RoundEndsWithSkippedDivisionsMatchOnlyExistingRingPoints) {
    CurvedFrustum frustum(nullptr, nullptr, nullptr, 0.5F, 0.5F, 0.0F, 12, 4, ExtremityType::Round,
                          ExtremityType::None);
    frustum.SetNDivisionToSkip(3);
    const auto vertices = frustum.Vertices();
    // Nine of twelve points remain on each of the 4 rings, while the cap keeps its full 12 columns
    // of 7.
    EXPECT_EQ(vertices.size(), 4U * 9U + 84U);
    // Rim column 0 pairs with ring point 6, which exists; column 3 would pair with point 9, which does not.
    EXPECT_EQ(vertices[36 + 6], vertices[6]);
    // With nine points per ring, index 9 is already the first point of the second ring.
    EXPECT_NE(vertices[36 + 6 + 3 * 7], vertices[9]);
}

TEST(CurvedFrustumTest, CylinderStartQueryTreatsRingsAsRows) {
    CurvedFrustum frustum(nullptr, nullptr, nullptr, 0.5F, 0.5F, 0.0F, 12, 24, ExtremityType::Flat);
    glm::vec3 pos;
    glm::vec3 direction;
    // The flat start puts its centre at index 0, so ring 0 occupies 1 to 12 and ring 1 occupies 13
    // to 24. The four corners are listed in order round the quad.
    const auto ring = frustum.GetCylinderStartVerticesPosAndDirection(pos, direction, 2, 0.0F, 0.0F);
    const auto vertices = frustum.Vertices();
    // Columns 11 and 0 of rings 0 and 1, shifted past the bottom centre.
    EXPECT_EQ(ring, (std::vector<glm::vec3>{vertices[12], vertices[1], vertices[13], vertices[24]}));
    // The same formula as on the plane; on the tube the rows run along the curve, so it points out.
    EXPECT_GT(glm::dot(direction, glm::vec3(1.0F, 0.0F, 0.0F)), 0.9F);
    // Halfway between ring 0 at z = 0 and ring 1 at z = 1/23.
    EXPECT_NEAR(pos.z, 1.0F / 46.0F, 1e-6F);
}

TEST(CapsuleTest, BodyAndTwoHemispheres) {
    Capsule capsule(glm::vec3(0, 0, -1), glm::vec3(0, 0, 1), glm::vec3(1.0F), glm::vec3(1.0F));
    const auto vertices = capsule.Vertices();
    EXPECT_EQ(vertices.size(), 144U);
    // The body is a single band of 12 quads, and each hemisphere has 12 columns of 4 cells.
    EXPECT_EQ(capsule.NTriangle(), 12 * 6 + 2 * 12 * 4 * 6);
    float minZ = 0.0F;
    float maxZ = 0.0F;
    for (const auto& v : vertices) {
        minZ = std::min(minZ, v.z);
        maxZ = std::max(maxZ, v.z);
    }
    // The scale of 1 is a diameter: a radius of 0.5 beyond the end point at -1 gives -1.5.
    EXPECT_NEAR(minZ, -1.5F, 1e-5F);
    EXPECT_NEAR(maxZ, 1.5F, 1e-5F);
}

TEST(CapsuleTest, TransformMovesBodyAndCapsTogether) {
    Capsule capsule(glm::vec3(0, 0, -1), glm::vec3(0, 0, 1), glm::vec3(1.0F), glm::vec3(1.0F));
    const auto before = capsule.Vertices();
    capsule.SetTransformMatrix(glm::translate(glm::mat4(1.0F), glm::vec3(2.0F, 0.0F, 0.0F)));
    const auto after = capsule.Vertices();
    // Equal sizes are asserted first because the loop indexes both lists together.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(after[i].x, before[i].x + 2.0F, 1e-5F) << i;
    }
}

} // namespace
} // namespace Quorvanel::Common
