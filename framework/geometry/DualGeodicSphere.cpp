/*
 * Builds a sphere of mostly hexagonal cells by walking the vertices of a geodesic sphere and
 * making one cell around each distinct position. A hash grid finds the triangles that meet there,
 * their centroids become the cell's corners, and sorting these by signed angle gives the order for
 * a triangle fan. Vertices and indices come out of the same walk, so either build request produces
 * both.
 */
#include "framework/geometry/DualGeodicSphere.h"

#include "engine/core/Exceptions.h"
#include "framework/geometry/GeodicSphere.h"
#include "framework/geometry/GeometryMath.h"
#include "framework/math/Vector3Tools.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace Quorvanel::Common {

namespace {

// Exact positions, with 0 and -0 alike (they compare equal).
struct ExactPositionHash {
    // Equal keys must hash alike, and 0 == -0 although their bits differ, so both map to 0.
    static std::uint32_t Bits(float value) {
        if (value == 0.0F) {
            return 0;
        }
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        return bits;
    }
    std::size_t operator()(const glm::vec3& p) const {
        std::uint64_t h = Bits(p.x);
        h = h * 0x9E3779B97F4A7C15ULL ^ Bits(p.y);
        h = h * 0x9E3779B97F4A7C15ULL ^ Bits(p.z);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// The triangle corners by grid cell, to find every corner within the engine's vector equality of
// a position without comparing it with all of them. Cells are far larger than that tolerance, so
// looking at the 27 cells around a position finds exactly the corners the full scan would.
class CornerGrid {
public:
    // Keeps references to both arrays, which must outlive the grid and stay unchanged.
    explicit CornerGrid(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles)
        : vertices_(vertices), triangles_(triangles) {
        for (std::size_t corner = 0; corner < triangles.size(); ++corner) {
            cells_[Key(Cell(Position(corner)))].push_back(static_cast<int>(corner));
        }
    }

    // Corner positions (3 x triangle + corner) equal to position, ascending: triangle order, then
    // corner order, as the full scan meets them.
    std::vector<int> CornersAt(const glm::vec3& position) const {
        std::vector<int> found;
        const glm::ivec3 centre = Cell(position);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dz = -1; dz <= 1; ++dz) {
                    const auto it = cells_.find(Key(centre + glm::ivec3(dx, dy, dz)));
                    if (it == cells_.end()) {
                        continue;
                    }
                    for (int corner : it->second) {
                        if (GeometryMath::AlmostEqual(Position(static_cast<std::size_t>(corner)), position)) {
                            found.push_back(corner);
                        }
                    }
                }
            }
        }
        // Two neighbouring cells can share a key, in which case one bucket is visited twice;
        // sorting and removing repeats leaves each corner once.
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

private:
    static constexpr float CELL_SIZE = 1.0F / 1024.0F;

    const glm::vec3& Position(std::size_t corner) const {
        return vertices_[static_cast<std::size_t>(triangles_[corner])];
    }
    // Floor keeps all cells the same size across zero: -0.0001 falls in cell -1, where truncation
    // would give 0.
    static glm::ivec3 Cell(const glm::vec3& p) { return glm::ivec3(glm::floor(p / CELL_SIZE)); }
    static std::int64_t Key(const glm::ivec3& c) {
        return (static_cast<std::int64_t>(c.x) * 73856093) ^ (static_cast<std::int64_t>(c.y) * 19349663) ^
               (static_cast<std::int64_t>(c.z) * 83492791);
    }

    const std::vector<glm::vec3>& vertices_;
    const std::vector<int>& triangles_;
    std::unordered_map<std::int64_t, std::vector<int>> cells_;
};

// Degrees from -180 to 180, positive when the turn from corner to first is right-handed about the
// outward direction. That direction is centre itself, so the sphere must still lie around the
// origin.
float SignedAngle(const glm::vec3& centre, const glm::vec3& corner, const glm::vec3& first) {
    const glm::vec3 a = corner - centre;
    const glm::vec3 b = first - centre;
    const float lengths = glm::length(a) * glm::length(b);
    float angle = 0.0F;
    if (lengths >= 1e-15F) {
        // Rounding can push the quotient just past 1, where acos gives NaN and would upset the
        // sort.
        angle = std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0F, 1.0F)) * GeometryMath::RAD_TO_DEG;
    }
    return glm::dot(centre, glm::cross(a, b)) >= 0.0F ? angle : -angle;
}

} // namespace

DualGeodicSphere::DualGeodicSphere(int quality) { SetQuality(quality); }

// The quality starts at -1, so the constructor's call always counts as a change and sets the cell
// count and both flags.
void DualGeodicSphere::SetQuality(int value) {
    value = std::max(value, 0);
    if (value != _quality) {
        _quality = value;
        nCell_ = QualityToCellNumber(value);
        areVerticesDirty = true;
        areTrianglesDirty = true;
    }
}

int DualGeodicSphere::QualityToCellNumber(int quality) { return (quality + 1) * (quality + 1) * 10 + 2; }

// Inverts the formula above, rounding to the nearest quality: 42 gives 40 / 10 = 4, root 2,
// quality 1. Counts below 12 give -1.
int DualGeodicSphere::CellNumberToQuality(int nCell) {
    const int squared = std::max((nCell - 2) / 10, 0);
    return static_cast<int>(std::nearbyint(std::sqrt(static_cast<float>(squared)))) - 1;
}

void DualGeodicSphere::BuildTrianglesInternal() { BuildVerticesInternal(); }

void DualGeodicSphere::BuildVerticesInternal() {
    const int n = _quality + 1;
    GeodicSphere geodesic(n);
    // These are copies, so they stay valid after Destroy.
    const auto sourceVertices = geodesic.Vertices();
    const auto sourceTriangles = geodesic.Triangles();
    geodesic.Destroy();

    // Room for 12 pentagons of 6 vertices and 10n² - 10 hexagons of 7, centres included: 72 + 70n²
    // - 70. For n = 1 that is 72.
    const auto vertexCount = static_cast<std::size_t>(70 * n * n + 2);
    std::vector<glm::vec3> vertices(vertexCount);
    std::vector<int> triangles(3 * vertexCount, 0);
    const CornerGrid grid(sourceVertices, sourceTriangles);
    std::unordered_set<glm::vec3, ExactPositionHash> visited;
    std::size_t slot = 0;
    std::size_t index = 0;
    std::vector<AngleVertex> cell;
    std::vector<glm::vec3> corners;
    for (const glm::vec3& v : sourceVertices) {
        if (!visited.insert(v).second) {
            continue;
        }
        corners.clear();
        for (int corner : grid.CornersAt(v)) {
            // Steps back to the triangle's first corner: corner 7 belongs to the triangle starting
            // at 6.
            const auto first = static_cast<std::size_t>(corner - corner % 3);
            corners.push_back(Vector3Tools::GetCentroid(
                {sourceVertices[static_cast<std::size_t>(sourceTriangles[first])],
                 sourceVertices[static_cast<std::size_t>(sourceTriangles[first + 1])],
                 sourceVertices[static_cast<std::size_t>(sourceTriangles[first + 2])]}));
        }
        cell.clear();
        for (const glm::vec3& corner : corners) {
            cell.emplace_back(SignedAngle(v, corner, corners.front()), corner);
        }
        // The first corner sits at about 0. One opposite it may land near 180 or -180, but the
        // order around the cell is the same either way.
        std::stable_sort(cell.begin(), cell.end(),
                         [](const AngleVertex& a, const AngleVertex& b) { return a.angle < b.angle; });
        const std::size_t m = cell.size();
        // Checked before writing. The members are assigned only at the end, so a throw leaves the
        // previous mesh arrays in place.
        if (slot + m + 1 > vertexCount || index + 3 * m > triangles.size()) {
            throw Engine::InvalidOperationException("The dual sphere's cells outgrew their arrays");
        }
        std::vector<glm::vec3> sorted;
        sorted.reserve(m);
        for (const auto& entry : cell) {
            sorted.push_back(entry.vertex);
        }
        // The transform is applied only now, since the angles above need untransformed positions.
        vertices[slot] = ApplyTranform(Vector3Tools::GetCentroid(sorted));
        for (std::size_t k = 0; k < m; ++k) {
            vertices[slot + 1 + k] = ApplyTranform(sorted[k]);
        }
        const auto s = static_cast<int>(slot);
        for (std::size_t k = 1; k <= m; ++k) {
            // The modulo closes the fan: with m = 5 and s = 0 the first triangle is 2, 1, 0 and
            // the last 1, 5, 0.
            triangles[index++] = s + static_cast<int>(k % m) + 1;
            triangles[index++] = s + static_cast<int>(k);
            triangles[index++] = s;
        }
        slot += m + 1;
    }
    _vertices = std::move(vertices);
    _triangles = std::move(triangles);
}

} // namespace Quorvanel::Common
