/*
 * Pins down the curve classes on shapes whose points can be worked out by hand: straight lines, a
 * square, a helix turn, a torus and short splines. A curve is evaluated at a ratio, and the cases
 * follow that ratio through range mapping, transform, direction and sampling. Measurements depend
 * on call order, since a length reads -1 until it is computed and a clone starts without it. The
 * spline cases also look at the sampled positions held in `points`.
 */
#include "engine/core/Exceptions.h"
#include "framework/geometry/BezierSpline.h"
#include "framework/geometry/CatmullRom.h"
#include "framework/geometry/Helix.h"
#include "framework/geometry/Linear.h"
#include "framework/geometry/LinearPath.h"
#include "framework/geometry/NURBSSpline.h"
#include "framework/geometry/QuadraticBezier.h"
#include "framework/geometry/TorusCurve.h"
#include "framework/geometry/UniformQuadraticBezier.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace Quorvanel::Common {
namespace {

// Compares each component on its own, so a failure names the axis. Callers widen the tolerance
// where the expected value is itself approximate.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5F) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A closed spline over given samples.
class SampledSpline : public BezierSpline {
public:
    explicit SampledSpline(std::vector<glm::vec3> samples) : BezierSpline(std::move(samples)) {
        // The flag belongs to the base class, so it cannot go in this initializer list and is set
        // once the base has taken the samples.
        isClosed = true;
    }
};

TEST(ParametricCurveTest, LinearMapsThroughItsRatioRange) {
    Linear line(glm::vec3(0.0F), glm::vec3(0.0F, 0.0F, 1.0F));
    line.startRatio = 0.5F;
    // Ratios 0 to 1 map onto startRatio to endRatio: 0 lands at z 0.5, while 2 is clamped and
    // stops at the end of the line.
    ExpectNear(line.GetPoint(0.0F), {0.0F, 0.0F, 0.5F});
    ExpectNear(line.GetPoint(2.0F), {0.0F, 0.0F, 1.0F});
    const glm::quat rotation = line.GetRotation(0.3F);
    ExpectNear(rotation * glm::vec3(0, 0, 1), {0, 0, 1});
    ExpectNear(rotation * glm::vec3(0, 1, 0), {0, 1, 0});
    // The inverse rotation faces back along the line. A mathematical inverse would leave +z
    // unchanged here, because the forward rotation already keeps +z and +y in place.
    ExpectNear(line.GetInverseRotation(0.3F) * glm::vec3(0, 0, 1), {0, 0, -1});
}

TEST(ParametricCurveTest, TranslationMovesPointsButNotDirections) {
    Linear line(glm::vec3(0.0F), glm::vec3(0.0F, 0.0F, 1.0F));
    line.SetTransformMatrix(glm::translate(glm::mat4(1.0F), glm::vec3(1.0F, 0.0F, 0.0F)));
    ExpectNear(line.GetPoint(0.0F), {1.0F, 0.0F, 0.0F});
    // A direction has no position, so the shift by 1 in x must not show up in the tangent or the
    // normal.
    ExpectNear(line.GetTangent(0.5F), {0.0F, 0.0F, 1.0F});
    ExpectNear(line.GetNormal(0.5F), {0.0F, 1.0F, 0.0F});
    // An all-zero matrix would collapse the points onto the origin, so setting one gives the
    // identity instead.
    line.SetTransformMatrix(glm::mat4(0.0F));
    EXPECT_EQ(line.TransformMatrix(), glm::mat4(1.0F));
}

TEST(ParametricCurveTest, ClosedSplineReturnsToItsFirstSample) {
    SampledSpline spline({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    ExpectNear(spline.GetPoint(1.0F), {0, 0, 0});
    // Closing adds a fourth segment back to the first sample: 0.875 x 4 = 3.5, halfway between {0,
    // 0, 1} and {0, 0, 0}.
    ExpectNear(spline.GetPoint(0.875F), {0, 0, 0.5F});
    // The flag takes effect at the next evaluation without a rebuild: opened, the same samples end
    // at the last one.
    spline.isClosed = false;
    ExpectNear(spline.GetPoint(1.0F), {0, 0, 1});
    BezierSpline empty;
    EXPECT_THROW(empty.GetPoint(0.5F), Engine::InvalidOperationException);
}

TEST(ParametricCurveTest, UniformBezierOfAStraightSegmentKeepsItsParameter) {
    // The arguments run start, its handle, end, its handle. Handles at one and two thirds of the
    // way give constant speed, so evening out the parameter must leave it as it was.
    UniformQuadraticBezier bezier(50, glm::vec3(0.0F), glm::vec3(1.0F, 0.0F, 0.0F),
                                  glm::vec3(3.0F, 0.0F, 0.0F), glm::vec3(2.0F, 0.0F, 0.0F));
    for (float t : {0.0F, 0.1F, 0.37F, 0.5F, 0.9F, 1.0F}) {
        EXPECT_NEAR(bezier.GetClampedT(t), t, 1e-3F) << t;
    }
    // A division count of 1 is raised to 3.
    UniformQuadraticBezier small(1, glm::vec3(0.0F), glm::vec3(0.0F), glm::vec3(1.0F), glm::vec3(1.0F));
    EXPECT_EQ(small.NDivision(), 3);
}

TEST(ParametricCurveTest, UniformBezierEvensOutUnevenHandles) {
    // Handles bunched at the start make the plain segment slow there.
    QuadraticBezier plain(glm::vec3(0.0F), glm::vec3(0.1F, 0.0F, 0.0F), glm::vec3(3.0F, 0.0F, 0.0F),
                          glm::vec3(0.2F, 0.0F, 0.0F));
    UniformQuadraticBezier uniform(200, glm::vec3(0.0F), glm::vec3(0.1F, 0.0F, 0.0F),
                                   glm::vec3(3.0F, 0.0F, 0.0F), glm::vec3(0.2F, 0.0F, 0.0F));
    // The segment is 3 long, so a quarter of it is 0.75. The plain curve has not even reached 0.5
    // there, while the uniform one gets to the quarter point.
    EXPECT_LT(plain.GetPoint(0.25F).x, 0.5F);
    EXPECT_NEAR(uniform.GetPoint(0.25F).x, 0.75F, 0.01F);
}

TEST(ParametricCurveTest, HelixQuarterTurn) {
    Helix helix(1.0F, 1.0F, 1.0F);
    // With each argument at 1, ratio 0.25 is a quarter turn from +x to +z and a quarter of the
    // rise.
    ExpectNear(helix.GetPoint(0.25F), {0.0F, 0.25F, 1.0F});
    // The tangent is the derivative by ratio and is not normalised: 2 pi around the circle, 1
    // upwards.
    ExpectNear(helix.GetTangent(0.0F), {0.0F, 1.0F, 6.2831855F});
    const glm::vec3 curvature = helix.GetCurvature(0.0F);
    EXPECT_LT(curvature.x, 0.0F);
    // Built as (A x T) x T, which turns away from the curvature.
    ExpectNear(helix.FrenetSerretNormal({0.0F}), {1.0F, 0.0F, 0.0F});
}

TEST(ParametricCurveTest, MeasuresSampleThePublicPoints) {
    Linear line(glm::vec3(0.0F), glm::vec3(3.0F, 4.0F, 0.0F));
    EXPECT_EQ(line.Length(), -1.0F);
    // The argument counts samples. Two are just the ends, 3 and 4 apart, which gives 5; none gives
    // 0, which differs from the -1 of a length not yet computed.
    line.ComputeLength(2);
    EXPECT_FLOAT_EQ(line.Length(), 5.0F);
    line.ComputeLength(0);
    EXPECT_EQ(line.Length(), 0.0F);
    // Three samples sit at ratios 0, 0.5 and 1, and their mean is the midpoint.
    line.ComputeCentroid(3);
    ExpectNear(line.Centroid(), {1.5F, 2.0F, 0.0F});
}

TEST(ParametricCurveTest, ClosestSampleKeepsTheFirstOfEqualOnes) {
    Linear line(glm::vec3(-1.0F, 0.0F, 0.0F), glm::vec3(1.0F, 0.0F, 0.0F));
    float ratio = -1.0F;
    // Two samples, at x -1 and x 1, are equally far from the target, so the first is kept and the
    // ratio is 0.
    ExpectNear(line.GetClosestPoint(glm::vec3(0.0F, 1.0F, 0.0F), ratio, 2), {-1.0F, 0.0F, 0.0F});
    EXPECT_EQ(ratio, 0.0F);
    // Eleven samples lie 0.1 apart in ratio, and ratio 0.8 gives x = -1 + 2 x 0.8 = 0.6, right
    // below the target.
    ExpectNear(line.GetClosestPoint(glm::vec3(0.6F, 1.0F, 0.0F), ratio, 11), {0.6F, 0.0F, 0.0F});
    EXPECT_NEAR(ratio, 0.8F, 1e-6F);
    // With no samples the result is the origin, and the ratio is reset from 0.8 to 0 rather than
    // left stale.
    EXPECT_EQ(line.GetClosestPoint(glm::vec3(0.0F), ratio, 0), glm::vec3(0.0F));
    EXPECT_EQ(ratio, 0.0F);
}

TEST(ParametricCurveTest, CurvesWithoutCurvatureRaise) {
    TorusCurve torus;
    EXPECT_THROW(torus.GetCurvature(0.5F), Engine::NotImplementedException);
    EXPECT_THROW(torus.FrenetSerretNormal({0.5F}), Engine::NotImplementedException);
    ExpectNear(torus.GetPoint(0.0F), {4.0F, 0.0F, 0.0F});
    // The tangent is the exact derivative of the point.
    const glm::vec3 numeric = (torus.GetPoint(0.3001F) - torus.GetPoint(0.2999F)) / 0.0002F;
    // Subtracting two close floats and dividing by 0.0002 magnifies rounding, hence the wide
    // tolerance.
    ExpectNear(torus.GetTangent(0.3F), numeric, 0.05F);
    BezierSpline bezier({glm::vec3(0.0F), glm::vec3(1.0F), glm::vec3(2.0F, 0.0F, 0.0F)}, 3, false);
    EXPECT_THROW(bezier.GetCurvature(0.5F), Engine::NotImplementedException);
}

TEST(ParametricCurveTest, SplinesPassTheirEnds) {
    BezierSpline bezier({glm::vec3(0.0F), glm::vec3(1.0F, 2.0F, 0.0F), glm::vec3(2.0F, 0.0F, 0.0F)}, 3,
                        false);
    ASSERT_EQ(bezier.points.size(), 9U);
    ExpectNear(bezier.points.front(), glm::vec3(0.0F));
    ExpectNear(bezier.points.back(), {2.0F, 0.0F, 0.0F});
    // The middle one of the nine points is at height 1 although the control point is at 2: inner
    // control points pull the curve without lying on it.
    ExpectNear(bezier.points[4], {1.0F, 1.0F, 0.0F});

    NURBSSpline nurbs({glm::vec3(0.0F), glm::vec3(1.0F, 1.0F, 0.0F), glm::vec3(2.0F, 0.0F, 0.0F)}, 2, false,
                      2);
    EXPECT_EQ(nurbs.points.size(), 14U);
    ExpectNear(nurbs.points.front(), glm::vec3(0.0F));

    CatmullRom catmull({glm::vec3(0.0F), glm::vec3(1.0F, 0.0F, 0.0F), glm::vec3(2.0F, 0.0F, 0.0F),
                        glm::vec3(3.0F, 0.0F, 0.0F)},
                       4, false, 0.5F);
    ASSERT_FALSE(catmull.points.empty());
    for (const auto& point : catmull.points) {
        EXPECT_NEAR(point.y, 0.0F, 1e-6F);
        // The first control point is at x 0, so the strict comparison shows that the sampled curve
        // starts beyond it.
        EXPECT_GT(point.x, 0.0F);
    }
    EXPECT_THROW(CatmullRom({glm::vec3(0.0F), glm::vec3(1.0F)}, 3, false, 1.0F),
                 Engine::ArgumentOutOfRangeException);
}

TEST(ParametricCurveTest, ClonesAreIndependentAndReset) {
    Linear line(glm::vec3(0.0F), glm::vec3(1.0F, 0.0F, 0.0F));
    line.endRatio = 0.5F;
    line.ComputeLength(2);
    const auto clone = line.Clone();
    // The clone takes the ratio range but not the measured length: ratio 1 still maps to 0.5,
    // while Length() is back to -1.
    EXPECT_EQ(clone->Length(), -1.0F);
    ExpectNear(clone->GetPoint(1.0F), {0.5F, 0.0F, 0.0F});
    line.end = glm::vec3(4.0F, 0.0F, 0.0F);
    ExpectNear(clone->GetPoint(1.0F), {0.5F, 0.0F, 0.0F});

    NURBSSpline nurbs({glm::vec3(0.0F), glm::vec3(1.0F, 1.0F, 0.0F), glm::vec3(2.0F, 0.0F, 0.0F)}, 2, false,
                      2);
    // Clone() returns a base pointer. The cast proves the concrete type survived, and the
    // assertion stops the test before a null pointer could be dereferenced.
    const auto nurbsClone = std::dynamic_pointer_cast<NURBSSpline>(nurbs.Clone());
    ASSERT_TRUE(nurbsClone);
    EXPECT_EQ(nurbsClone->points, nurbs.points);
    EXPECT_EQ(nurbsClone->controlPoints, nurbs.controlPoints);

    LinearPath path({glm::vec3(0.0F), glm::vec3(2.0F, 0.0F, 0.0F)});
    ExpectNear(path.Clone()->GetPoint(0.5F), {1.0F, 0.0F, 0.0F});
}

} // namespace
} // namespace Quorvanel::Common
