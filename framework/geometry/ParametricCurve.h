#pragma once

#include "framework/geometry/IParametricCurve.h"
#include "framework/geometry/IParametricFunction.h"

#include <memory>
#include <vector>

namespace Quorvanel::Common {

// Base of the curves: a parameter t is mapped into [startRatio, endRatio] (GetClampedT), the
// type's local point, tangent and curvature are computed there, and the result is carried through
// the curve's transform (points as points, directions by the matrix's 3x3 part). Rotations look
// along the tangent (+Z) with the normal as up (+Y). Types without a curvature throw
// Engine::NotImplementedException from GetCurvature.
class ParametricCurve : public IParametricCurve {
public:
    ParametricCurve();
    ParametricCurve(const ParametricCurve&) = delete;
    ParametricCurve& operator=(const ParametricCurve&) = delete;

    float Length() const override { return length_; }
    glm::vec3 Centroid() const override { return centroid_; }
    glm::vec3 GetPoint(float t) const override;
    glm::vec3 GetTangent(float t) const override;
    glm::vec3 GetNormal(float t) const override;
    glm::quat GetRotation(float t) const override;
    glm::quat GetInverseRotation(float t) const override;
    // Computed at t itself, not at the mapped parameter.
    glm::vec3 GetCurvature(float t) const;
    glm::mat4 GetMatrix(float t) const;
    glm::mat4 GetInverseMatrix(float t) const;
    virtual float GetClampedT(float t) const;

    // Both sample the curve at precision evenly spaced parameters; they need at least 2 samples to
    // measure anything (fewer gives length 0, and a centroid at the start or zero).
    void ComputeLength(int precision);
    void ComputeCentroid(int precision);

    // The first of the nearest samples (of precision evenly spaced ones) and its parameter; none
    // (precision below 1) gives the zero vector and the ratio 0.
    glm::vec3 GetClosestPoint(const glm::vec3& position, float& ratio, int precision) const;
    glm::vec3 GetClosestPoint(const glm::vec3& position, int precision) const;
    glm::vec3 GetClosestTangent(const glm::vec3& position, int precision) const;
    glm::quat GetClosestRotation(const glm::vec3& position, int precision) const;
    glm::vec3 GetClosestNormal(const glm::vec3& position, int precision) const;

    // A unit normal from the tangent and the curvature at ts[0]; a normal profile may wrap it.
    glm::vec3 FrenetSerretNormal(const std::vector<float>& ts) const;

    // An all-zero matrix reads as the identity.
    const glm::mat4& TransformMatrix() const { return _transformMatrix; }
    void SetTransformMatrix(const glm::mat4& matrix);

    // An independent curve of the same type, with the same ratios, normal profile and transform and
    // its measures reset.
    virtual std::shared_ptr<ParametricCurve> Clone() const = 0;

    std::shared_ptr<IParametricFunction> normalProfile;
    float startRatio = 0.0F;
    float endRatio = 1.0F;

protected:
    virtual glm::vec3 GetPointInternal(float u) const = 0;
    virtual glm::vec3 GetTangentInternal(float u) const = 0;
    virtual glm::vec3 GetCurvatureInternal(float u) const = 0;

    // The finite differences of the public point and tangent, for the sampled curves.
    glm::vec3 PointDifference(float u) const;
    glm::vec3 TangentDifference(float u) const;
    // Copies the shared state into a fresh clone.
    std::shared_ptr<ParametricCurve> WithBaseOf(std::shared_ptr<ParametricCurve> clone) const;

private:
    float length_ = -1.0F;
    glm::vec3 centroid_{0.0F};
    glm::mat4 _transformMatrix{1.0F};
};

} // namespace Quorvanel::Common
