/*
 * Checks frustums, including wedges with part of the circle left out, as well as straight pipes
 * and gears. Expected counts follow from points per ring, end centres and side quads, and the
 * winding is tested with a shared helper. The frustum cases also cover clamped setters and a shape
 * with too few points left to build.
 */
#include "engine/core/Exceptions.h"
#include "framework/geometry/Frustum.h"
#include "framework/geometry/Gear.h"
#include "framework/geometry/Pipe.h"
#include "tests/framework/geometry/SolidChecks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quorvanel::Common {
namespace {

using Testing::AllFacesPointOutward;
using Testing::FaceNormal;

// Expected buffer sizes for a 12-sided frustum when skip of its divisions are left out.
struct FrustumCase {
    int skip;
    std::size_t vertices;
    std::size_t indices;
};

class FrustumShapes : public ::testing::TestWithParam<FrustumCase> {};

TEST_P(FrustumShapes, ClosedPrismsAndWedgesFaceOutward) {
    Frustum frustum(12, 0.0F, GetParam().skip, glm::vec3(1.0F));
    const auto vertices = frustum.Vertices();
    const auto triangles = frustum.Triangles();
    EXPECT_EQ(vertices.size(), GetParam().vertices);
    EXPECT_EQ(triangles.size(), GetParam().indices);
    EXPECT_TRUE(AllFacesPointOutward(vertices, triangles));
}

INSTANTIATE_TEST_SUITE_P(FrustumTest, FrustumShapes,
                         ::testing::Values(FrustumCase{0, 26, 144}, FrustumCase{3, 20, 108},
                                           FrustumCase{6, 14, 72}, FrustumCase{9, 8, 36}));

TEST(FrustumTest, WedgeFirstCutFaceLooksBackAlongZ) {
    Frustum frustum(12, 0.0F, 6, glm::vec3(1.0F));
    const auto vertices = frustum.Vertices();
    const auto triangles = frustum.Triangles();
    // After 5 bottom, 5 top and 10 side triangles.
    const glm::vec3 normal = FaceNormal(vertices, triangles, 20);
    EXPECT_NEAR(normal.x, 0.0F, 1e-6F);
    EXPECT_NEAR(normal.y, 0.0F, 1e-6F);
    EXPECT_NEAR(normal.z, -1.0F, 1e-6F);
}

TEST(FrustumTest, DefaultSummitCollapsesOntoTheOrigin) {
    Frustum frustum;
    const auto vertices = frustum.Vertices();
    // The bottom centre and its 12 ring points fill 0 to 12. The default summit scale pulls
    // everything after them to the origin, height included.
    for (std::size_t i = 13; i < vertices.size(); ++i) {
        EXPECT_EQ(vertices[i], glm::vec3(0.0F)) << i;
    }
    Pipe pipe;
    // Index 12 follows the first ring of 12 points, so it is the first one at the summit.
    EXPECT_EQ(pipe.Vertices()[12], glm::vec3(0.0F));
}

TEST(FrustumTest, SettersClampAndIgnoreNearlyEqualSummits) {
    Frustum frustum(12, 0.0F, 0, glm::vec3(1.0F));
    // Built first so that the dirty flag is clear and would reveal any change made by the setter.
    frustum.Vertices();
    frustum.SetSummitScale(glm::vec3(1.000001F));
    EXPECT_FALSE(frustum.AreVerticesDirty());
    frustum.SetNDivisionToSkip(-4);
    EXPECT_EQ(frustum.NDivisionToSkip(), 0);
    frustum.SetNCircleDivision(2);
    // A ring needs at least three points to enclose an area.
    EXPECT_EQ(frustum.NCircleDivision(), 3);
}

TEST(FrustumTest, SkippingAlmostEveryDivisionIsRefused) {
    Frustum frustum(12, 0.0F, 11, glm::vec3(1.0F));
    // Skipping 11 of 12 leaves a single ring point, which cannot form a wedge, so both buffers
    // refuse.
    EXPECT_THROW(frustum.Vertices(), Engine::InvalidOperationException);
    EXPECT_THROW(frustum.Triangles(), Engine::InvalidOperationException);
}

TEST(PipeTest, DefaultPipeDimensionsAndOutwardFaces) {
    Pipe pipe(12, 0.0F, 0.4F, 0.5F, glm::vec3(1.0F));
    const auto vertices = pipe.Vertices();
    const auto triangles = pipe.Triangles();
    // Four rings of 12 points; inner wall, outer wall and two end rims of 12 quads each give 4 *
    // 72 = 288 indices.
    EXPECT_EQ(vertices.size(), 48U);
    EXPECT_EQ(triangles.size(), 288U);
    EXPECT_NEAR(vertices[0].x, 0.4F, 1e-6F);
    EXPECT_NEAR(vertices[24].x, 0.5F, 1e-6F);
    EXPECT_TRUE(AllFacesPointOutward(vertices, triangles));
}

TEST(GearTest, EightTeeth) {
    Gear gear(8);
    const auto vertices = gear.Vertices();
    const auto triangles = gear.Triangles();
    // Four points per tooth make 32 on each side, plus two centres; 32 + 32 end and 64 side
    // triangles give 384 indices.
    EXPECT_EQ(vertices.size(), 66U);
    EXPECT_EQ(triangles.size(), 384U);
    EXPECT_NEAR(glm::length(glm::vec2(vertices[3].x, vertices[3].z)), 0.5F, 1e-6F);
    // Points are 11.25 degrees apart and the ring starts after the centre, so index 3 lies two
    // steps on; the factor converts degrees to radians.
    EXPECT_NEAR(std::atan2(vertices[3].z, vertices[3].x), 22.5F * 0.017453292F, 1e-6F);
    EXPECT_TRUE(AllFacesPointOutward(vertices, triangles));
}

} // namespace
} // namespace Quorvanel::Common
