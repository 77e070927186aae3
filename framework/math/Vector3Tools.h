#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace Quorvanel::Common {

class Vector3Tools {
public:
    static glm::vec3 GetCentroid(const std::vector<glm::vec3>& points);
    // Σ pointᵢ · coeffᵢ / Σ coeffᵢ; arrays of different lengths are refused.
    static glm::vec3 GetCentroid(const std::vector<glm::vec3>& points, const std::vector<float>& coeffs);

    // A random direction within halfAngle degrees of input, of input's length along it (not normalised).
    static glm::vec3 GetRandomVectorOnCone(const glm::vec3& input, float halfAngle);
    // The nearest by squared distance; ties keep the earlier; empty gives the zero vector.
    static glm::vec3 GetNearestVector(const glm::vec3& reference, const std::vector<glm::vec3>& vectors);
    static glm::vec3 PointProjectedOnPlane(const glm::vec3& point, const glm::vec3& planeOrigin,
                                           const glm::vec3& planeNormal);
    static std::vector<glm::vec3> GetUniformPointsOnSphere(int nPoint, float radius);
    static std::vector<glm::vec3> PointsOnCircle(int nPoints, float circleRadius, const glm::vec3& circleAxis,
                                                 const glm::vec3& origin);
    static std::vector<glm::vec3> GetPointsFromCubeOnSphere(int nSubdivison, float radius,
                                                            const glm::vec3& origin);

    // The engine's normalisation: vectors of length at most 1e-5 become zero.
    static glm::vec3 Normalized(const glm::vec3& v);
};

} // namespace Quorvanel::Common
