/*
 * Judges generated meshes by geometry instead of by fixed index lists. Faces without area are
 * dropped first, then a ray leaves each remaining face along its normal and its crossings with the
 * other faces are counted. On a closed surface a ray that starts outward crosses an even number of
 * faces, so an odd count means the face is wound the wrong way. The remaining helpers measure
 * distances from the origin and give the normal of a single triangle.
 */
#include "tests/framework/geometry/SolidChecks.h"

#include <cmath>

namespace Quorvanel::Common::Testing {

namespace {

// Compared with the length of the cross product, which is twice the triangle's area.
constexpr float MIN_AREA = 1e-8F;

struct Triangle {
    glm::vec3 a;
    glm::vec3 b;
    glm::vec3 c;
    glm::vec3 normal; // not normalised
};

std::vector<Triangle> FacesWithArea(const std::vector<glm::vec3>& vertices,
                                    const std::vector<int>& triangles) {
    std::vector<Triangle> faces;
    // Testing k + 2 avoids unsigned underflow on an empty list and ignores an incomplete last
    // triple.
    for (std::size_t k = 0; k + 2 < triangles.size(); k += 3) {
        // at() raises on an index outside the list. A negative index becomes a huge unsigned value
        // in the cast and raises too.
        const glm::vec3& a = vertices.at(static_cast<std::size_t>(triangles[k]));
        const glm::vec3& b = vertices.at(static_cast<std::size_t>(triangles[k + 1]));
        const glm::vec3& c = vertices.at(static_cast<std::size_t>(triangles[k + 2]));
        const glm::vec3 normal = glm::cross(b - a, c - a);
        // Padding such as 0, 0, 0 has no normal to test and would only add noise to the crossings.
        if (glm::length(normal) > MIN_AREA) {
            faces.push_back({a, b, c, normal});
        }
    }
    return faces;
}

// Moller-Trumbore; hits at a distance above a small epsilon only.
bool Hits(const glm::vec3& origin, const glm::vec3& direction, const Triangle& face) {
    const glm::vec3 e1 = face.b - face.a;
    const glm::vec3 e2 = face.c - face.a;
    const glm::vec3 p = glm::cross(direction, e2);
    const double det = glm::dot(e1, p);
    // A determinant near 0 means the ray runs parallel to the face. Its sign is not looked at, so
    // faces are hit from both sides.
    if (std::abs(det) < 1e-12) {
        return false;
    }
    const glm::vec3 s = origin - face.a;
    const double u = glm::dot(s, p) / det;
    if (u < 0.0 || u > 1.0) {
        return false;
    }
    const glm::vec3 q = glm::cross(s, e1);
    const double v = glm::dot(direction, q) / det;
    // u and v weigh the edges from corner a. The point lies inside while both are at least 0 and
    // their sum is at most 1.
    if (v < 0.0 || u + v > 1.0) {
        return false;
    }
    // This is the distance along the ray, since the caller passes a direction of length 1. The
    // threshold drops hits at or behind the start.
    return glm::dot(e2, q) / det > 1e-5;
}

} // namespace

::testing::AssertionResult AllFacesPointOutward(const std::vector<glm::vec3>& vertices,
                                                const std::vector<int>& triangles) {
    // The check compares each face with all the others, so its cost grows with the square of the
    // face count.
    const auto faces = FacesWithArea(vertices, triangles);
    if (faces.empty()) {
        return ::testing::AssertionFailure() << "no face has an area";
    }
    // Slightly off the normal, so that rays do not run exactly through edges of a symmetric shape.
    const glm::vec3 skew(0.0123F, 0.0171F, 0.0093F);
    int inward = 0;
    std::string first;
    for (std::size_t k = 0; k < faces.size(); ++k) {
        const Triangle& face = faces[k];
        const glm::vec3 direction = glm::normalize(glm::normalize(face.normal) + skew);
        const glm::vec3 origin = (face.a + face.b + face.c) / 3.0F;
        int crossings = 0;
        for (std::size_t other = 0; other < faces.size(); ++other) {
            if (other != k && Hits(origin, direction, faces[other])) {
                ++crossings;
            }
        }
        if (crossings % 2 != 0) {
            if (inward++ == 0) {
                // k counts the faces that have an area. It differs from the position in the index
                // list once a flat triangle has been dropped before it.
                first = "face " + std::to_string(k) + " centred at (" + std::to_string(origin.x) + ", " +
                        std::to_string(origin.y) + ", " + std::to_string(origin.z) + ")";
            }
        }
    }
    if (inward > 0) {
        return ::testing::AssertionFailure()
               << inward << " of " << faces.size() << " faces point inward, first " << first;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult AllAtDistance(const std::vector<glm::vec3>& vertices, float distance,
                                         float tolerance) {
    // Distances are taken from the origin, so the shape must be centred there. The first vertex
    // out of tolerance ends the check, and an empty list passes.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const float length = glm::length(vertices[i]);
        if (std::abs(length - distance) > tolerance) {
            return ::testing::AssertionFailure() << "vertex " << i << " lies at " << length;
        }
    }
    return ::testing::AssertionSuccess();
}

// k counts triangles in the full index list, flat ones included: k = 2 reads entries 6, 7 and 8.
// The chosen triangle must have an area, because a zero vector cannot be normalised.
glm::vec3 FaceNormal(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                     std::size_t k) {
    const glm::vec3& a = vertices.at(static_cast<std::size_t>(triangles.at(3 * k)));
    const glm::vec3& b = vertices.at(static_cast<std::size_t>(triangles.at(3 * k + 1)));
    const glm::vec3& c = vertices.at(static_cast<std::size_t>(triangles.at(3 * k + 2)));
    return glm::normalize(glm::cross(b - a, c - a));
}

} // namespace Quorvanel::Common::Testing
