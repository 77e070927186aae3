/*
 * Checks the functions that map a list of parameters to a point, and the helpers for animation
 * curves. The cases cover values at hand-computable parameters, refusal of parameter lists that
 * are too short, and ownership: curves and sizes are copied, while code wrapped in a custom
 * function is shared between clones.
 */
#include "engine/core/Exceptions.h"
#include "framework/geometry/AlmondParametricFunction.h"
#include "framework/geometry/AnimationCurveExtender.h"
#include "framework/geometry/AnimationCurveParametricFunction.h"
#include "framework/geometry/ConstantParametricFunction.h"
#include "framework/geometry/CustomParametricFunction.h"
#include "framework/geometry/EllipseParametricFunction.h"
#include "framework/geometry/GridParametricFunction.h"
#include "framework/geometry/LinearParametricFunction.h"

#include <gtest/gtest.h>

namespace Quorvanel::Common {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6F);
    EXPECT_NEAR(actual.y, expected.y, 1e-6F);
    EXPECT_NEAR(actual.z, expected.z, 1e-6F);
}

TEST(ProfileFunctionTest, ValuesOfTheSimpleFunctions) {
    // The first argument is a start angle in degrees: at 90 the width of 2 drops out and the
    // height of 1 remains.
    ExpectNear(EllipseParametricFunction(90.0F, 2.0F, 1.0F).GetValue({0.0F}), {0.0F, 1.0F, 0.0F});
    // Parameter 1.5 is clamped to 1, so the result is the end point and not an extrapolation.
    ExpectNear(LinearParametricFunction(glm::vec3(0.0F), glm::vec3(2.0F)).GetValue({1.5F}), glm::vec3(2.0F));
    // The default grid spans 5 each way: 0.5 x 5 = 2.5 and 0.2 x 5 = 1.
    ExpectNear(GridParametricFunction().GetValue({0.5F, 0.2F}), {2.5F, 0.0F, 1.0F});
    ExpectNear(ConstantParametricFunction().GetValue({}), {0.0F, 1.0F, 0.0F});
    ExpectNear(AlmondParametricFunction().GetValue({0.0F, 0.7F}), {0.4F, 0.0F, 0.0F});
}

TEST(ProfileFunctionTest, MissingParametersAreAnError) {
    // The grid and almond functions need two parameters and the ellipse one. A shorter list raises
    // instead of being read past its end.
    EXPECT_THROW(GridParametricFunction().GetValue({0.5F}), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(AlmondParametricFunction().GetValue({0.5F}), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(EllipseParametricFunction().GetValue({}), Engine::ArgumentOutOfRangeException);
}

TEST(ProfileFunctionTest, AnimationCurvesAreCopiedIn) {
    Engine::AnimationCurve x = Engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 2.0F);
    const Engine::AnimationCurve one = Engine::AnimationCurve::Constant(0.0F, 1.0F, 1.0F);
    AnimationCurveParametricFunction function(x, one, one);
    // The key goes in after the function was built. A shared curve would now give 10 at 0.5, while
    // the copy still gives 1, halfway from 0 to 2.
    x.AddKey({0.5F, 10.0F, 0.0F, 0.0F});
    ExpectNear(function.GetValue({0.5F}), {1.0F, 1.0F, 1.0F});
}

TEST(ProfileFunctionTest, ClonesAreIndependentButCustomCodeIsShared) {
    EllipseParametricFunction ellipse(0.0F, 1.0F, 1.0F);
    const auto clone = ellipse.Clone();
    ellipse.width = 3.0F;
    ExpectNear(clone->GetValue({0.0F}), {1.0F, 0.0F, 0.0F});
    int calls = 0;
    // The counter is captured by reference, so a call made through the clone shows up here and
    // proves that it runs the same code.
    const CustomParametricFunction custom([&calls](const std::vector<float>&) {
        ++calls;
        return glm::vec3(1.0F);
    });
    custom.Clone()->GetValue({});
    EXPECT_EQ(calls, 1);
}

TEST(ProfileFunctionTest, AlmondRefusesNullCurves) {
    AlmondParametricFunction almond;
    try {
        // The setter takes a pointer, so null can be passed and has to raise. FAIL() leaves the
        // test at once if it does not.
        almond.SetWidth(nullptr);
        FAIL() << "a null curve must be refused";
    } catch (const Engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Cannot assign a null animation curve");
    }
    const auto wide = Engine::AnimationCurve::Constant(0.0F, 1.0F, 1.25F);
    almond.SetWidth(&wide);
    ExpectNear(almond.GetValue({0.0F, 0.0F}), {1.0F, 0.0F, 0.0F});
}

TEST(ProfileFunctionTest, TangentNearTheEndIsTheLastKeysOutTangent) {
    // A key lists time, value, in tangent and out tangent.
    Engine::AnimationCurve curve({{0.0F, 0.0F, 0.0F, 3.0F}, {1.0F, 1.0F, 7.0F, 5.0F}});
    // This close to the last key the result is that key's out tangent, 5, and not its in tangent,
    // 7. Before the first key it is the first out tangent, 3.
    EXPECT_EQ(AnimationCurveExtender::EvaluateTangent(curve, 0.9995F), 5.0F);
    EXPECT_EQ(AnimationCurveExtender::EvaluateTangent(curve, -0.5F), 3.0F);
    const auto linear = Engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 2.0F);
    EXPECT_NEAR(AnimationCurveExtender::EvaluateTangent(linear, 0.5F), 2.0F, 1e-2F);
    curve.postWrapMode = Engine::CurveWrapMode::Loop;
    // A clone has to carry the wrap mode as well as the keys, or it would differ outside the keyed
    // range.
    const auto clone = AnimationCurveExtender::Clone(curve);
    EXPECT_EQ(clone.Keys().size(), 2U);
    EXPECT_EQ(clone.postWrapMode, Engine::CurveWrapMode::Loop);
}

} // namespace
} // namespace Quorvanel::Common
