/*
 * Stateless vector geometry: centroids, nearest vector, plane projection, a random vector in a
 * cone, and points spread over a circle or sphere. Normalized turns very short vectors into an
 * exact zero, and both LookRotation and the plane projection test for that zero instead of working
 * with a meaningless direction. LookRotation carries an offset built around +Z into the frame of a
 * given direction. The point generators return a new vector whose points lie at the given radius
 * from their centre.
 */
#include "framework/math/Vector3Tools.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "framework/math/MathTools.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorvanel::Common {

namespace {

constexpr float DEG_TO_RAD = 0.017453292F;
constexpr float TWO_PI = 6.2831855F;

// Rotation whose +Z looks along forward with up as close to +Y of the frame as possible.
glm::mat3 LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 z = Vector3Tools::Normalized(forward);
    if (z == glm::vec3(0.0F)) {
        return glm::mat3(1.0F);
    }
    // The columns are right, up and forward. Forward +Z with up +Y gives x = up × z = +X and y = z
    // × x = +Y, which is the identity.
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) <= 1e-6F) {
        // Looking straight along up: any perpendicular right axis will do.
        x = glm::cross(glm::vec3(1.0F, 0.0F, 0.0F), z);
        if (glm::length(x) <= 1e-6F) {
            x = glm::cross(glm::vec3(0.0F, 0.0F, 1.0F), z);
        }
    }
    x = glm::normalize(x);
    return {x, glm::cross(z, x), z};
}

} // namespace

glm::vec3 Vector3Tools::Normalized(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5F ? v / length : glm::vec3(0.0F);
}

// Needs at least one point, since the sum is divided by the count.
glm::vec3 Vector3Tools::GetCentroid(const std::vector<glm::vec3>& points) {
    glm::vec3 sum(0.0F);
    for (const auto& point : points) {
        sum += point;
    }
    return sum / static_cast<float>(points.size());
}

glm::vec3 Vector3Tools::GetCentroid(const std::vector<glm::vec3>& points, const std::vector<float>& coeffs) {
    if (points.size() != coeffs.size()) {
        throw Engine::ArgumentException("Arrays must have the same size");
    }
    glm::vec3 sum(0.0F);
    float weights = 0.0F;
    for (size_t i = 0; i < points.size(); ++i) {
        sum += points[i] * coeffs[i];
        weights += coeffs[i];
    }
    // The coefficients need not add up to 1, but their sum must not be zero.
    return sum / weights;
}

// Builds the vector around +Z, then turns it towards input. With length 2 and halfAngle 45 the
// sideways offset is at most 2, so the result's length runs from 2 to about 2.83. The radius is
// drawn evenly, not the area, so results crowd towards the axis. halfAngle must stay below 90,
// where the tangent has no bound.
glm::vec3 Vector3Tools::GetRandomVectorOnCone(const glm::vec3& input, float halfAngle) {
    const float theta = Engine::Random::Range(0.0F, TWO_PI);
    const float length = glm::length(input);
    const float radius = Engine::Random::Range(0.0F, length * std::tan(halfAngle * DEG_TO_RAD));
    const glm::vec3 local(std::cos(theta) * radius, std::sin(theta) * radius, length);
    return LookRotation(input, glm::vec3(0.0F, 1.0F, 0.0F)) * local;
}

glm::vec3 Vector3Tools::GetNearestVector(const glm::vec3& reference, const std::vector<glm::vec3>& vectors) {
    if (vectors.empty()) {
        return glm::vec3(0.0F);
    }
    glm::vec3 nearest = vectors.front();
    // Squared lengths sort in the same order as lengths, so no square root is needed.
    float best = glm::dot(nearest - reference, nearest - reference);
    for (size_t i = 1; i < vectors.size(); ++i) {
        const glm::vec3 delta = vectors[i] - reference;
        const float distance = glm::dot(delta, delta);
        if (distance < best) {
            best = distance;
            nearest = vectors[i];
        }
    }
    return nearest;
}

glm::vec3 Vector3Tools::PointProjectedOnPlane(const glm::vec3& point, const glm::vec3& planeOrigin,
                                              const glm::vec3& planeNormal) {
    const glm::vec3 n = Normalized(planeNormal);
    const float squared = glm::dot(n, n);
    // Below the smallest positive float there is only zero, which is what Normalized returns for a
    // normal too short to define a plane.
    if (squared < std::numeric_limits<float>::denorm_min()) {
        return point;
    }
    // Point (1,5,0) with origin (0,1,0) and normal (0,2,0) lies 4 along the unit normal, so it
    // lands on (1,1,0).
    return point - n * glm::dot(point - planeOrigin, n) / squared;
}

std::vector<glm::vec3> Vector3Tools::GetUniformPointsOnSphere(int nPoint, float radius) {
    std::vector<glm::vec3> points;
    // A negative count cast to size_t would ask for a huge reservation; here it yields an empty
    // list.
    points.reserve(static_cast<size_t>(std::max(nPoint, 0)));
    for (int i = 0; i < nPoint; ++i) {
        // Spaces the heights evenly, which gives equal bands of sphere area. For 4 points cos(phi)
        // is 0.75, 0.25, -0.25 and -0.75; the half step keeps points off the poles.
        const float phi =
            std::acos(1.0F - 2.0F * (static_cast<float>(i) + 0.5F) / static_cast<float>(nPoint));
        const float theta = TWO_PI * static_cast<float>(i) / MathTools::GOLDEN_RATIO;
        points.emplace_back(radius * std::cos(theta) * std::sin(phi),
                            radius * std::sin(theta) * std::sin(phi), radius * std::cos(phi));
    }
    return points;
}

std::vector<glm::vec3> Vector3Tools::PointsOnCircle(int nPoints, float circleRadius,
                                                    const glm::vec3& circleAxis, const glm::vec3& origin) {
    if (nPoints < 1) {
        throw Engine::ArgumentException("nPoints parameter cannot be less than 1");
    }
    const glm::vec3 up(0.0F, 1.0F, 0.0F);
    const float lengths = glm::length(up) * glm::length(circleAxis);
    // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp.
    const float angle =
        lengths < 1e-15F ? 0.0F : std::acos(std::clamp(glm::dot(up, circleAxis) / lengths, -1.0F, 1.0F));
    const glm::vec3 axis = glm::cross(up, circleAxis);
    // A zero axis (the circle's axis along up or straight down) leaves the circle unturned.
    const glm::quat rotation =
        glm::length(axis) > 0.0F ? glm::angleAxis(angle, glm::normalize(axis)) : glm::quat(1, 0, 0, 0);
    std::vector<glm::vec3> points;
    points.reserve(static_cast<size_t>(nPoints));
    const float step = TWO_PI / static_cast<float>(nPoints);
    for (int i = 0; i < nPoints; ++i) {
        const float a = step * static_cast<float>(i);
        // The circle is laid out in the XZ plane, then turned so that +Y falls on circleAxis. Four
        // points around +Y start at +X and go on to +Z, -X and -Z.
        points.push_back(origin + rotation * glm::vec3(std::cos(a), 0.0F, std::sin(a)) * circleRadius);
    }
    return points;
}

std::vector<glm::vec3> Vector3Tools::GetPointsFromCubeOnSphere(int nSubdivison, float radius,
                                                               const glm::vec3& origin) {
    // m is the number of grid points along a cube edge: 0 or less gives the 8 corners, and 1 gives
    // 27 - 1 = 26 points.
    const int m = nSubdivison < 0 ? 2 : nSubdivison + 2;
    const float step = 1.0F / static_cast<float>(m - 1);
    std::vector<glm::vec3> points;
    const auto onSurface = [m](int v) { return v == 0 || v == m - 1; };
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < m; ++j) {
            for (int k = 0; k < m; ++k) {
                // Skipping inner grid points also skips the cube's centre, which has no direction
                // to push out to the sphere.
                if (!onSurface(i) && !onSurface(j) && !onSurface(k)) {
                    continue;
                }
                const glm::vec3 p(step * static_cast<float>(i) - 0.5F, step * static_cast<float>(j) - 0.5F,
                                  step * static_cast<float>(k) - 0.5F);
                points.push_back(origin + Normalized(p) * radius);
            }
        }
    }
    return points;
}

} // namespace Quorvanel::Common
