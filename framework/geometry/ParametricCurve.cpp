/*
 * Evaluates a curve by mapping the caller's parameter, asking the concrete type for a local value
 * and carrying that through the transform. Rotations and matrices are put together from the public
 * point, tangent and normal, so they follow the same path. Length, centroid and closest-point
 * queries have no closed form here; they walk evenly spaced samples of GetPoint. The measured
 * length and centroid are stored and stay as they are until the compute methods are called again.
 */
#include "framework/geometry/ParametricCurve.h"

#include "framework/geometry/ConstantParametricFunction.h"
#include "framework/geometry/GeometryMath.h"

#include <algorithm>
#include <limits>

namespace Quorvanel::Common {

namespace {

// Dividing by precision - 1 puts the last sample exactly at 1: with precision 5, sample 2 is at
// 0.5 and sample 4 at 1. A single sample sits at 0, which avoids dividing by zero.
float SampleParameter(int i, int precision) {
    return precision > 1 ? static_cast<float>(i) / static_cast<float>(precision - 1) : 0.0F;
}

} // namespace

ParametricCurve::ParametricCurve()
    : normalProfile(std::make_shared<ConstantParametricFunction>(glm::vec3(0, 1, 0))) {}

glm::vec3 ParametricCurve::GetPoint(float t) const {
    return GeometryMath::MultiplyPoint(_transformMatrix, GetPointInternal(GetClampedT(t)));
}

glm::vec3 ParametricCurve::GetTangent(float t) const {
    return GeometryMath::MultiplyVector(_transformMatrix, GetTangentInternal(GetClampedT(t)));
}

glm::vec3 ParametricCurve::GetNormal(float t) const {
    return GeometryMath::MultiplyVector(_transformMatrix, normalProfile->GetValue({GetClampedT(t)}));
}

glm::quat ParametricCurve::GetRotation(float t) const {
    return GeometryMath::LookRotation(GetTangent(t), GetNormal(t));
}

// Looks back along the curve with the same up direction. It is not the inverse quaternion of
// GetRotation, whereas GetInverseMatrix is the true inverse of GetMatrix.
glm::quat ParametricCurve::GetInverseRotation(float t) const {
    return GeometryMath::LookRotation(-GetTangent(t), GetNormal(t));
}

glm::vec3 ParametricCurve::GetCurvature(float t) const {
    return GeometryMath::MultiplyVector(_transformMatrix, GetCurvatureInternal(t));
}

glm::mat4 ParametricCurve::GetMatrix(float t) const {
    return GeometryMath::Trs(GetPoint(t), GetRotation(t), glm::vec3(1.0F));
}

glm::mat4 ParametricCurve::GetInverseMatrix(float t) const { return glm::inverse(GetMatrix(t)); }

// With ratios 0.25 and 0.75, t = 0.5 maps to 0.5 and t = 2 is held at 0.75. A startRatio above
// endRatio makes the curve run backwards.
float ParametricCurve::GetClampedT(float t) const {
    return startRatio + std::clamp(t, 0.0F, 1.0F) * (endRatio - startRatio);
}

// Sums the straight chords between neighbouring samples after the transform, so a scaling matrix
// changes the result. Length() reads -1 until this has run.
void ParametricCurve::ComputeLength(int precision) {
    length_ = 0.0F;
    for (int i = 1; i < precision; ++i) {
        length_ += glm::distance(GetPoint(SampleParameter(i, precision)),
                                 GetPoint(SampleParameter(i - 1, precision)));
    }
}

// Samples are even in the parameter, not in distance, so stretches where the curve moves slowly
// weigh more in the mean.
void ParametricCurve::ComputeCentroid(int precision) {
    glm::vec3 sum(0.0F);
    for (int i = 0; i < precision; ++i) {
        sum += GetPoint(SampleParameter(i, precision));
    }
    centroid_ = precision > 0 ? sum / static_cast<float>(precision) : glm::vec3(0.0F);
}

glm::vec3 ParametricCurve::GetClosestPoint(const glm::vec3& position, float& ratio, int precision) const {
    glm::vec3 closest(0.0F);
    ratio = 0.0F;
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < precision; ++i) {
        const float t = SampleParameter(i, precision);
        const glm::vec3 point = GetPoint(t);
        const glm::vec3 d = point - position;
        const float distance = glm::dot(d, d);
        // The strict comparison keeps the earliest sample on a tie. The stored ratio is the
        // unmapped t, so the callers below can hand it straight to GetTangent, GetRotation or
        // GetNormal.
        if (distance < best) {
            best = distance;
            closest = point;
            ratio = t;
        }
    }
    return closest;
}

glm::vec3 ParametricCurve::GetClosestPoint(const glm::vec3& position, int precision) const {
    float ratio = 0.0F;
    return GetClosestPoint(position, ratio, precision);
}

glm::vec3 ParametricCurve::GetClosestTangent(const glm::vec3& position, int precision) const {
    float ratio = 0.0F;
    GetClosestPoint(position, ratio, precision);
    return GetTangent(ratio);
}

glm::quat ParametricCurve::GetClosestRotation(const glm::vec3& position, int precision) const {
    float ratio = 0.0F;
    GetClosestPoint(position, ratio, precision);
    return GetRotation(ratio);
}

glm::vec3 ParametricCurve::GetClosestNormal(const glm::vec3& position, int precision) const {
    float ratio = 0.0F;
    GetClosestPoint(position, ratio, precision);
    return GetNormal(ratio);
}

// Works from GetTangent and GetCurvature without calling GetNormal, so a normal profile that wraps
// it does not recurse. For tangent (1, 0, 0) and curvature (0, 1, 0) the result is (0, -1, 0).
glm::vec3 ParametricCurve::FrenetSerretNormal(const std::vector<float>& ts) const {
    const float t = ts.at(0);
    const glm::vec3 tangent = GeometryMath::Normalized(GetTangent(t));
    const glm::vec3 towardsCurvature = GeometryMath::Normalized(tangent + GetCurvature(t));
    const glm::vec3 binormal = glm::cross(towardsCurvature, tangent);
    return GeometryMath::Normalized(glm::cross(binormal, tangent));
}

void ParametricCurve::SetTransformMatrix(const glm::mat4& matrix) {
    _transformMatrix = matrix == glm::mat4(0.0F) ? glm::mat4(1.0F) : matrix;
}

// Near the end the step is taken backwards, so the difference still spans 0.001: u = 1 gives the
// point at 1 minus the point at 0.999. It is not divided by the step, so its length is that of the
// small move.
glm::vec3 ParametricCurve::PointDifference(float u) const {
    const float ahead = u > 0.999F ? 1.0F : u + 0.001F;
    return GetPoint(ahead) - GetPoint(std::min(u, 0.999F));
}

glm::vec3 ParametricCurve::TangentDifference(float u) const {
    const float ahead = u > 0.999F ? 1.0F : u + 0.001F;
    return GetTangent(ahead) - GetTangent(std::min(u, 0.999F));
}

// The profile is cloned so that changing one curve's profile does not alter the other's. Length
// and centroid are not copied and must be computed anew on the clone.
std::shared_ptr<ParametricCurve> ParametricCurve::WithBaseOf(std::shared_ptr<ParametricCurve> clone) const {
    clone->startRatio = startRatio;
    clone->endRatio = endRatio;
    clone->normalProfile = normalProfile ? normalProfile->Clone() : nullptr;
    clone->SetTransformMatrix(_transformMatrix);
    return clone;
}

} // namespace Quorvanel::Common
