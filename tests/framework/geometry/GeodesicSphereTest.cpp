/*
 * Checks the point and index arrays of an icosahedron, its subdivided sphere and the dual sphere
 * built of pentagon and hexagon cells. The expected sizes follow from closed formulas in the
 * number of divisions, so a change in how points are shared or padded shows up as a wrong count.
 * Distances from the origin and outward winding are then checked on the arrays themselves. The
 * dual sphere's quality is one less than its number of divisions, while the plain sphere's quality
 * is that number.
 */
#include "framework/geometry/DualGeodicSphere.h"
#include "framework/geometry/GeodicSphere.h"
#include "framework/geometry/Icosahedron.h"
#include "tests/framework/geometry/SolidChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace Quorvanel::Common {
namespace {

using Testing::AllAtDistance;
using Testing::AllFacesPointOutward;

TEST(IcosahedronTest, TwelveVerticesOnTheSphere) {
    Icosahedron icosahedron;
    const auto vertices = icosahedron.Vertices();
    EXPECT_EQ(vertices.size(), 12U);
    // NTriangle() counts indices, not faces: 20 faces of 3 corners give 60.
    EXPECT_EQ(icosahedron.NTriangle(), 60);
    EXPECT_TRUE(AllAtDistance(vertices, 0.5F, 1e-6F));
    EXPECT_TRUE(AllFacesPointOutward(vertices, icosahedron.Triangles()));
}

struct GeodesicCase {
    int quality;
    int vertices;
    int indices;
};

class GeodesicSizes : public ::testing::TestWithParam<GeodesicCase> {};

TEST_P(GeodesicSizes, SubdividedIcosahedronOnTheSphere) {
    GeodicSphere sphere(GetParam().quality);
    const auto triangles = sphere.Triangles();
    const auto vertices = sphere.Vertices();
    EXPECT_EQ(static_cast<int>(vertices.size()), GetParam().vertices);
    EXPECT_EQ(static_cast<int>(triangles.size()), GetParam().indices);
    EXPECT_TRUE(AllAtDistance(vertices, 0.5F, 1e-6F));
    EXPECT_TRUE(AllFacesPointOutward(vertices, triangles));
}

// Qualities 0 and 1 both leave the bare icosahedron with its 12 shared vertices. From 2 on, the 20
// faces keep their own points: quality 3 gives 10 points and 9 triangles a face, so 200 vertices
// and 540 indices.
INSTANTIATE_TEST_SUITE_P(GeodicSphereTest, GeodesicSizes,
                         ::testing::Values(GeodesicCase{0, 12, 60}, GeodesicCase{1, 12, 60},
                                           GeodesicCase{2, 120, 240}, GeodesicCase{3, 200, 540}));

TEST(GeodicSphereTest, NegativeQualityBecomesZero) {
    GeodicSphere sphere(2);
    sphere.SetQuality(-3);
    EXPECT_EQ(sphere.Quality(), 0);
    DualGeodicSphere dual(-3);
    EXPECT_EQ(dual.Quality(), 0);
    EXPECT_EQ(dual.NCell(), 12);
}

TEST(DualGeodicSphereTest, QualityZeroIsTwelvePentagonFans) {
    DualGeodicSphere sphere(0);
    const auto triangles = sphere.Triangles();
    const auto vertices = sphere.Vertices();
    EXPECT_EQ(sphere.NCell(), 12);
    EXPECT_EQ(vertices.size(), 72U);
    // A fatal assertion, because the iterator arithmetic below needs all 216 entries. The size is
    // three times the 72 vertices, but 12 pentagons of 5 triangles fill just 180, which leaves 36
    // zeros at the end.
    ASSERT_EQ(triangles.size(), 216U);
    EXPECT_TRUE(std::all_of(triangles.end() - 36, triangles.end(), [](int index) { return index == 0; }));
    // The first cell: centre 0, corners 1 to 5.
    EXPECT_EQ(std::vector<int>(triangles.begin(), triangles.begin() + 3), (std::vector<int>{2, 1, 0}));
    // The fifth triangle closes the fan by wrapping from corner 5 back to corner 1.
    EXPECT_EQ(std::vector<int>(triangles.begin() + 12, triangles.begin() + 15), (std::vector<int>{1, 5, 0}));
    EXPECT_TRUE(AllFacesPointOutward(vertices, triangles));
}

TEST(DualGeodicSphereTest, QualityOneHasPentagonsAndHexagons) {
    DualGeodicSphere sphere(1);
    const auto triangles = sphere.Triangles();
    const auto vertices = sphere.Vertices();
    EXPECT_EQ(sphere.NCell(), 42);
    // 12 pentagons take 6 vertices and 30 hexagons take 7, centre included: 72 + 210 = 282.
    EXPECT_EQ(vertices.size(), 282U);
    EXPECT_EQ(triangles.size(), 846U);
    EXPECT_EQ(std::count(triangles.begin() + 720, triangles.end(), 0), 846 - 720);
    for (const auto& v : vertices) {
        EXPECT_LT(glm::length(v), 0.5F);
        EXPECT_GT(glm::length(v), 0.4F);
    }
    EXPECT_TRUE(AllFacesPointOutward(vertices, triangles));
}

TEST(GeodicSphereTest, PointsSharedByNeighbouringTrianglesAreBitIdentical) {
    // At 31 divisions 31 x p / 31 differs from p for some corners of the icosahedron.
    GeodicSphere sphere(31);
    const auto vertices = sphere.Vertices();
    std::set<std::tuple<float, float, float>> distinct;
    for (const auto& v : vertices) {
        distinct.emplace(v.x, v.y, v.z);
    }
    // The set compares floats exactly, so a shared edge point that differed in its last bit
    // between two faces would be counted twice and push the total above 9612.
    EXPECT_EQ(distinct.size(), 10U * 31U * 31U + 2U);
}

TEST(DualGeodicSphereTest, HighQualityFillsExactlyItsArrays) {
    DualGeodicSphere sphere(30);
    const auto triangles = sphere.Triangles();
    EXPECT_EQ(sphere.NCell(), 9612);
    EXPECT_EQ(sphere.NVertex(), 70 * 31 * 31 + 2);
    // With n = 31 divisions the cells use 180 n² indices of the 210 n² + 6 allocated, and the
    // remainder must be zero.
    EXPECT_EQ(std::count(triangles.begin() + 180 * 31 * 31, triangles.end(), 0), 30 * 31 * 31 + 6);
}

TEST(DualGeodicSphereTest, CellCountsAndQualities) {
    EXPECT_EQ(DualGeodicSphere::CellNumberToQuality(42), 1);
    EXPECT_EQ(DualGeodicSphere::CellNumberToQuality(12), 0);
    EXPECT_EQ(DualGeodicSphere::QualityToCellNumber(2), 92);
    // The two conversions must be inverses. For quality 2, 10 x 3² + 2 = 92 cells, and back again
    // (92 - 2) / 10 = 9, whose root less one is 2.
    for (int quality = 0; quality < 40; ++quality) {
        EXPECT_EQ(DualGeodicSphere::CellNumberToQuality(DualGeodicSphere::QualityToCellNumber(quality)),
                  quality);
    }
}

} // namespace
} // namespace Quorvanel::Common
