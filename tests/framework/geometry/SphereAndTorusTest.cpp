#include "framework/geometry/ConstantParametricFunction.h"
#include "framework/geometry/Sphere.h"
#include "framework/geometry/Torus.h"
#include "tests/framework/geometry/SolidChecks.h"

#include <gtest/gtest.h>

namespace Quorvanel::Common {
namespace {

using Testing::AllAtDistance;
using Testing::AllFacesPointOutward;

TEST(SphereTest, DefaultSphereHasRepeatedPolesAndFacesOutward) {
    Sphere sphere;
    const auto vertices = sphere.Vertices();
    const auto triangles = sphere.Triangles();
    EXPECT_EQ(vertices.size(), 100U);
    EXPECT_EQ(triangles.size(), 540U);
    EXPECT_EQ(vertices[0], glm::vec3(0.0F, 0.5F, 0.0F));
    EXPECT_NEAR(vertices[9].y, -0.5F, 1e-6F);
    EXPECT_NEAR(glm::length(glm::vec2(vertices[9].x, vertices[9].z)), 0.0F, 1e-6F);
    EXPECT_TRUE(AllAtDistance(vertices, 0.5F, 1e-5F));
    EXPECT_TRUE(AllFacesPointOutward(vertices, triangles));
}

TEST(SphereTest, SkippedRowsLeaveAClosedTopHemisphere) {
    Sphere sphere(10, 9, 0, 4);
    const auto vertices = sphere.Vertices();
    ASSERT_EQ(vertices.size(), 50U);
    EXPECT_NEAR(vertices[4].y, 0.0F, 1e-6F);
    EXPECT_NEAR(vertices[4].x, 0.5F, 1e-6F);
    EXPECT_EQ(sphere.NTriangle(), 10 * 4 * 6);
}

TEST(SphereTest, SkipSettersKeepMoreThanHalf) {
    Sphere sphere(10, 9);
    const std::vector<std::pair<int, int>> horizontal{{7, 4}, {4, 4}, {-2, 0}};
    for (const auto& [given, stored] : horizontal) {
        sphere.SetNHorizontalDivisionToSkip(given);
        EXPECT_EQ(sphere.NHorizontalDivisionToSkip(), stored) << given;
    }
    sphere.SetNVerticalDivisionToSkip(3);
    EXPECT_EQ(sphere.NVerticalDivisionToSkip(), 3);
    sphere.SetNVerticalDivisionToSkip(5);
    EXPECT_EQ(sphere.NVerticalDivisionToSkip(), 3);
    sphere.SetNVerticalSubdivision(2);
    EXPECT_EQ(sphere.NVerticalSubdivision(), 3);
}

TEST(SphereTest, KeepsTheGivenProfileObject) {
    auto profile = std::make_shared<ConstantParametricFunction>(glm::vec3(1.0F));
    Sphere sphere(10, 10, 0, 0, profile);
    EXPECT_EQ(sphere.Profile(), profile);
    profile->constant = glm::vec3(2.0F);
    sphere.ForceVerticesUpdate();
    EXPECT_NEAR(sphere.Vertices()[0].y, 1.0F, 1e-6F);
}

TEST(TorusTest, DefaultTorusFacesOutward) {
    Torus torus;
    const auto vertices = torus.Vertices();
    const auto triangles = torus.Triangles();
    EXPECT_EQ(vertices.size(), 288U);
    EXPECT_EQ(triangles.size(), 1728U);
    EXPECT_NEAR(vertices[0].x, 0.65F, 1e-6F);
    EXPECT_NEAR(vertices[3].x, 0.5F, 1e-6F);
    EXPECT_NEAR(vertices[3].y, 0.15F, 1e-6F);
    EXPECT_TRUE(AllFacesPointOutward(vertices, triangles));
}

TEST(TorusTest, RadiusChangesRebuildVerticesOnly) {
    Torus torus;
    torus.Vertices();
    torus.Triangles();
    torus.SetMajorRadius(0.5F);
    EXPECT_FALSE(torus.AreVerticesDirty());
    torus.SetMinorRadius(0.2F);
    EXPECT_TRUE(torus.AreVerticesDirty());
    EXPECT_FALSE(torus.AreTrianglesDirty());
    torus.SetNMinorDivision(1);
    EXPECT_EQ(torus.NMinorDivision(), 3);
    EXPECT_TRUE(torus.AreTrianglesDirty());
}

} // namespace
} // namespace Quorvanel::Common
