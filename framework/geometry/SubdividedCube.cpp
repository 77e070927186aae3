/*
 * Builds a box from separate plane grids. BuildPlanes lays out one Plane for each closed face,
 * RemoveChunksAt may cut holes into them, and BuildVerticesInternal merges them into the mesh and
 * discards them. The optional planes is the state these three share: while empty, whichever of the
 * latter two runs first fills it.
 */
#include "framework/geometry/SubdividedCube.h"

#include "engine/core/Exceptions.h"
#include "framework/geometry/GeometryMath.h"
#include "framework/geometry/MeshTools.h"

#include <algorithm>

namespace Quorvanel::Common {

namespace {

struct FacePlacement {
    glm::vec3 translation;
    float degrees;
    glm::vec3 axis;
};

// The placements start from a plane facing +Y, so UP needs no turn. For RIGHT, 90 degrees about -Z
// carries +Y onto +X, and the translation then moves the grid half a unit out.
FacePlacement PlacementOf(Face face) {
    switch (face) {
        case Face::UP:
            return {{0.0F, 0.5F, 0.0F}, 0.0F, {1.0F, 0.0F, 0.0F}};
        case Face::DOWN:
            return {{0.0F, -0.5F, 0.0F}, 180.0F, {1.0F, 0.0F, 0.0F}};
        case Face::RIGHT:
            return {{0.5F, 0.0F, 0.0F}, 90.0F, {0.0F, 0.0F, -1.0F}};
        case Face::LEFT:
            return {{-0.5F, 0.0F, 0.0F}, 90.0F, {0.0F, 0.0F, 1.0F}};
        case Face::FORWARD:
            return {{0.0F, 0.0F, 0.5F}, 90.0F, {1.0F, 0.0F, 0.0F}};
        case Face::BACKWARD:
            return {{0.0F, 0.0F, -0.5F}, 90.0F, {-1.0F, 0.0F, 0.0F}};
    }
    return {};
}

glm::ivec2 RowsAndColumns(Face face, const glm::ivec3& n) {
    switch (face) {
        case Face::UP:
        case Face::DOWN:
            return {n.x, n.z};
        case Face::RIGHT:
        case Face::LEFT:
            return {n.x, n.y};
        case Face::FORWARD:
        case Face::BACKWARD:
            return {n.y, n.z};
    }
    return {};
}

} // namespace

SubdividedCube::SubdividedCube(const glm::ivec3& nDivision) {
    SetNDivision(nDivision);
    close.fill(true);
}

void SubdividedCube::SetNDivision(const glm::ivec3& value) {
    // Two vertices a side are the least that make a grid, so the default argument of 0 ends up as
    // 2.
    const glm::ivec3 clamped = glm::max(value, glm::ivec3(2));
    if (clamped != _nDivision) {
        _nDivision = clamped;
        areVerticesDirty = true;
        areTrianglesDirty = true;
    }
}

void SubdividedCube::SetClose(Face face, bool value) {
    bool& entry = close[static_cast<size_t>(face)];
    if (entry != value) {
        entry = value;
        areVerticesDirty = true;
        areTrianglesDirty = true;
    }
}

// Leaves planes empty when no face is closed, which BuildVerticesInternal tests for afterwards.
// Otherwise the planes follow the numeric order of Face with open faces left out, and
// RemoveChunksAt relies on that order.
void SubdividedCube::BuildPlanes() {
    const auto closed = static_cast<size_t>(std::count(close.begin(), close.end(), true));
    if (closed == 0) {
        planes.reset();
        return;
    }
    planes.emplace();
    planes->reserve(closed);
    for (int f = 0; f < 6; ++f) {
        const auto face = static_cast<Face>(f);
        if (!close[static_cast<size_t>(f)]) {
            continue;
        }
        const glm::ivec2 size = RowsAndColumns(face, _nDivision);
        const FacePlacement placement = PlacementOf(face);
        Plane& plane = planes->emplace_back(size.x, size.y);
        // The face is placed within the unit box first and the cube's own transform is applied
        // after it, so the planes already carry the final positions.
        plane.SetTransformMatrix(_transformMatrix *
                                 GeometryMath::Trs(placement.translation,
                                                   GeometryMath::AngleAxis(placement.degrees, placement.axis),
                                                   glm::vec3(1.0F)));
    }
}

std::vector<PlaneChunkOut> SubdividedCube::RemoveChunksAt(Face face,
                                                          const std::vector<PlaneChunkIn>& chunks) {
    if (!close[static_cast<size_t>(face)]) {
        throw Engine::ArgumentException("The face " + std::to_string(static_cast<int>(face)) +
                                        " is open and has no plane to cut");
    }
    if (!planes) {
        BuildPlanes();
    }
    // Counts the closed faces before this one to find its plane. With faces 0 and 2 closed and 1
    // open, face 2 has one closed face before it and is planes[1].
    const auto position = std::count(close.begin(), close.begin() + static_cast<int>(face), true);
    return (*planes)[static_cast<size_t>(position)].RemoveChunks(chunks);
}

// One merge yields both vertices and triangles, so either build request does the whole work.
void SubdividedCube::BuildTrianglesInternal() { BuildVerticesInternal(); }

void SubdividedCube::BuildVerticesInternal() {
    if (!planes) {
        BuildPlanes();
    }
    if (!planes) {
        throw Engine::InvalidOperationException(
            "Every face of the subdivided cube is open. Action: close at least one");
    }
    std::vector<MeshDefinition*> parts;
    for (auto& plane : *planes) {
        parts.push_back(&plane);
    }
    MeshDefinition merged = MeshTools::Merge(parts);
    _vertices = merged.Vertices();
    _triangles = merged.Triangles();
    // Dropping the planes makes the next build start from the current divisions, faces and
    // transform, without earlier holes.
    planes.reset();
    merged.Destroy();
}

} // namespace Quorvanel::Common
