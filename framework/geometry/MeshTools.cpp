/*
 * Edits triangle meshes as plain vertex and index arrays. Operations on a MeshDefinition read
 * built copies, work on those and store the result through the setters, which clear the dirty
 * flags, so the edit lasts until the shape is marked for rebuilding. Plane and sphere terracing
 * share one algorithm and differ only in two height callbacks. Merging uses up its inputs, while
 * the edge and index queries leave theirs unchanged.
 */
#include "framework/geometry/MeshTools.h"

#include "engine/core/Exceptions.h"
#include "framework/math/Vector3Tools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

namespace Quorvanel::Common {

// Merge sizes these arrays for all inputs up front, and ConcatenateMesh fills them at running
// offsets. The uv and colors arrays run parallel to vertices.
struct MeshTools::MergedArrays {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> colors;
};

namespace {

// A palette index from a level ratio that may be infinite or undefined (zero step, equal bounds).
int SafeTruncate(float value) {
    // Must come before the clamp, which lets NaN through, and converting NaN to int is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    // The limits fit in an int, so infinities convert too. The cast drops the fraction towards
    // zero: 2.9 gives 2 and -0.5 gives 0.
    return static_cast<int>(std::clamp(value, -1.0e9F, 1.0e9F));
}

glm::vec3 WeightedMean(const glm::vec3& a, float wa, const glm::vec3& b, float wb) {
    return Vector3Tools::GetCentroid(std::vector<glm::vec3>{a, b}, std::vector<float>{wa, wb});
}

} // namespace

void MeshTools::HardenEdge(MeshDefinition& definition) {
    auto vertices = definition.Vertices();
    auto triangles = definition.Triangles();
    auto uv = definition.uv;
    auto colors = definition.colors;
    // Only local copies are edited here, so an exception leaves the definition's arrays as they
    // were.
    HardenEdge(vertices, triangles, uv, colors);
    definition.SetVertices(std::move(vertices));
    definition.SetTriangles(std::move(triangles));
    definition.colors = std::move(colors);
    definition.uv = std::move(uv);
}

// Gives each index its own vertex, so triangles no longer share any and normals computed later are
// flat per face. The triangles 0 1 2 and 2 1 3 over four vertices become six vertices indexed 0 to
// 5. An empty uv or colour array counts as absent; a filled one must cover each index used, or at
// throws.
void MeshTools::HardenEdge(std::vector<glm::vec3>& vertices, std::vector<int>& triangles,
                           std::optional<std::vector<glm::vec2>>& uv,
                           std::optional<std::vector<glm::vec4>>& colors) {
    const size_t count = triangles.size();
    const bool hasUv = uv && !uv->empty();
    const bool hasColors = colors && !colors->empty();
    std::vector<glm::vec3> newVertices(count);
    std::vector<glm::vec2> newUv(hasUv ? count : 0);
    std::vector<glm::vec4> newColors(hasColors ? count : 0);
    for (size_t i = 0; i < count; ++i) {
        // Read before the slot is overwritten with its new index at the end of the pass.
        const auto old = static_cast<size_t>(triangles[i]);
        newVertices[i] = vertices.at(old);
        if (hasUv) {
            newUv[i] = uv->at(old);
        }
        if (hasColors) {
            newColors[i] = colors->at(old);
        }
        triangles[i] = static_cast<int>(i);
    }
    vertices = std::move(newVertices);
    if (hasUv) {
        uv = std::move(newUv);
    }
    if (hasColors) {
        colors = std::move(newColors);
    }
}

void MeshTools::Subdivide(MeshDefinition& definition, int nEdgeSubdivision) {
    // Returns early because the array version would still unshare the vertices for a count of 1.
    if (nEdgeSubdivision < 2) {
        return;
    }
    auto vertices = definition.Vertices();
    auto triangles = definition.Triangles();
    Subdivide(vertices, triangles, nEdgeSubdivision);
    definition.SetVertices(std::move(vertices));
    definition.SetTriangles(std::move(triangles));
}

// Cuts each triangle into n squared smaller ones. Rows of points run parallel to the edge p0 to p1
// and shrink by one point each until only p2 is left: n = 3 gives rows of 4, 3, 2 and 1, so 10
// vertices and 9 triangles. Points are not shared between source triangles, and leftover indices
// that do not fill a triangle are dropped.
void MeshTools::Subdivide(std::vector<glm::vec3>& vertices, std::vector<int>& triangles,
                          int nEdgeSubdivision) {
    const int n = std::max(nEdgeSubdivision, 1);
    const auto nf = static_cast<float>(n);
    const size_t sourceCount = triangles.size() / 3;
    const auto perTriangle = static_cast<size_t>((n + 1) * (n + 2) / 2);
    std::vector<glm::vec3> newVertices;
    std::vector<int> newTriangles;
    newVertices.reserve(sourceCount * perTriangle);
    newTriangles.reserve(sourceCount * static_cast<size_t>(3 * n * n));
    for (size_t t = 0; t < sourceCount; ++t) {
        const glm::vec3 p0 = vertices.at(static_cast<size_t>(triangles[3 * t]));
        const glm::vec3 p1 = vertices.at(static_cast<size_t>(triangles[3 * t + 1]));
        const glm::vec3 p2 = vertices.at(static_cast<size_t>(triangles[3 * t + 2]));
        // Start of each row counted in the whole output, so the triangles below need no further
        // offset.
        std::vector<int> rowStart;
        rowStart.reserve(static_cast<size_t>(n + 1));
        for (int r = 0; r <= n; ++r) {
            rowStart.push_back(static_cast<int>(newVertices.size()));
            if (r == 0) {
                // The corners are the source corners themselves: n x p / n is not always p in floats,
                // and a corner shared by triangles in different roles must come out bit-identical.
                newVertices.push_back(p0);
                for (int k = 1; k < n; ++k) {
                    // For n = 4 and k = 1 the weights 3 and 1 give the point a quarter of the way
                    // from p0 to p1.
                    newVertices.push_back(
                        WeightedMean(p0, static_cast<float>(n - k), p1, static_cast<float>(k)));
                }
                newVertices.push_back(p1);
            } else if (r == n) {
                newVertices.push_back(p2);
            } else {
                const auto rf = static_cast<float>(r);
                // Row r spans from edge p0 p2 to edge p1 p2, r / n of the way to p2. For n = 4 and
                // r = 1 that is three segments, so two points are added between the ends.
                const glm::vec3 start = WeightedMean(p0, nf - rf, p2, rf);
                const glm::vec3 end = WeightedMean(p1, nf - rf, p2, rf);
                newVertices.push_back(start);
                for (int m = 1; m <= n - r - 1; ++m) {
                    newVertices.push_back(
                        WeightedMean(start, static_cast<float>(n - r - m), end, static_cast<float>(m)));
                }
                newVertices.push_back(end);
            }
        }
        for (int r = 0; r < n; ++r) {
            const int s = rowStart[static_cast<size_t>(r)];
            const int next = rowStart[static_cast<size_t>(r + 1)];
            // These triangles point the same way as the source; the next loop fills the gaps
            // between them with inverted ones. Both keep the source winding, and for n = 3 the
            // rows give 5, 3 and 1 triangles.
            for (int m = 0; m <= n - r - 1; ++m) {
                newTriangles.insert(newTriangles.end(), {s + m, s + m + 1, next + m});
            }
            for (int m = 0; m <= n - r - 2; ++m) {
                newTriangles.insert(newTriangles.end(), {next + m, s + m + 1, next + m + 1});
            }
        }
    }
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
}

void MeshTools::Split(Engine::Mesh& mesh) {
    // Taken as copies, because the mesh is cleared before the new arrays are stored.
    const auto uv = mesh.Uv();
    const auto vertices = mesh.Vertices();
    const auto triangles = mesh.Triangles();
    std::vector<glm::vec3> newVertices(triangles.size());
    std::vector<glm::vec2> newUv(triangles.size(), glm::vec2(0.0F));
    std::vector<int32_t> newTriangles(triangles.size());
    for (size_t i = 0; i < triangles.size(); ++i) {
        const auto old = static_cast<size_t>(triangles[i]);
        newVertices[i] = vertices[old];
        // Without source coordinates the new ones stay zero, so the mesh still ends up with one uv
        // per vertex.
        if (!uv.empty()) {
            newUv[i] = uv[old];
        }
        newTriangles[i] = static_cast<int32_t>(i);
    }
    mesh.Clear();
    // Unsharing raises the vertex count: 30000 triangles need 90000 vertices, more than 16-bit
    // indices can address. The format is therefore widened before the indices are stored; it is
    // not narrowed.
    if (mesh.GetIndexFormat() == Engine::IndexFormat::UInt16 &&
        newVertices.size() > Engine::Mesh::MAX_UINT16_VERTEX) {
        mesh.SetIndexFormat(Engine::IndexFormat::UInt32);
    }
    mesh.SetVertices(std::move(newVertices));
    mesh.SetTriangles(std::move(newTriangles));
    mesh.SetUv(std::move(newUv));
    // No vertex is shared any more, so each normal comes from a single face.
    mesh.RecalculateNormals();
}

// Measured in steps, not in mesh units: y = 2.5 with a step of 0.5 is 5.
float MeshTools::GetPlaneTerraceHeight(const glm::vec3& vertex, float stepHeight) {
    return vertex.y / stepHeight;
}

// Takes the height in mesh units, unlike the getter, so Terrace converts a level back before
// calling it.
glm::vec3 MeshTools::SetPlaneTerraceHeight(const glm::vec3& vertex, float height) {
    return {vertex.x, height, vertex.z};
}

// Here height is the distance from the origin, again in steps.
float MeshTools::GetSphereTerraceHeight(const glm::vec3& vertex, float stepHeight) {
    return glm::length(vertex) / stepHeight;
}

glm::vec3 MeshTools::SetSphereTerraceHeight(const glm::vec3& vertex, float height) {
    const float length = glm::length(vertex);
    // Scales the vertex along its own direction: (0, 3, 4) at height 10 becomes (0, 6, 8). Close
    // to the origin there is no usable direction, so the origin is returned instead of dividing by
    // almost zero.
    return length > 0.00001F ? vertex / length * height : glm::vec3(0.0F);
}

void MeshTools::PlaneTerrace(MeshDefinition& definition, const ColorPalette& palette, float stepHeight,
                             float minHeight, float maxHeight) {
    Terrace(definition, palette, stepHeight, minHeight, maxHeight, GetPlaneTerraceHeight,
            SetPlaneTerraceHeight);
}

void MeshTools::SphereTerrace(MeshDefinition& definition, const ColorPalette& palette, float stepHeight,
                              float minHeight, float maxHeight) {
    Terrace(definition, palette, stepHeight, minHeight, maxHeight, GetSphereTerraceHeight,
            SetSphereTerraceHeight);
}

// Rebuilds the surface as flat steps. For each triangle and level it keeps the part at or above
// the level, flattened onto it, and adds a wall along the cut down to the level below. Pieces
// share no vertices, so each can have its own colour. The getHeight callback must return steps,
// while setHeight takes mesh units.
void MeshTools::Terrace(MeshDefinition& definition, const ColorPalette& palette, float stepHeight,
                        float minHeight, float maxHeight, const GetTerraceHeight& getHeight,
                        const SetTerraceHeight& setHeight) {
    const auto vertices = definition.Vertices();
    const auto triangles = definition.Triangles();
    std::vector<glm::vec3> outVertices;
    std::vector<int> outTriangles;
    std::vector<glm::vec4> outColors;
    int s = 0;
    const float inv = 1.0F / stepHeight;
    // The bounds are converted to steps to match the levels: step 0.5 with heights 1 to 3 gives lo
    // = 2 and span = 4.
    const float lo = inv * minHeight;
    const float span = inv * maxHeight - lo;
    // Offsets count from the piece's own first vertex, whose output index is s, so s may advance
    // only after they are written.
    const auto add = [&](std::initializer_list<glm::vec3> points, std::initializer_list<int> offsets,
                         const glm::vec4& color) {
        for (const auto& point : points) {
            outVertices.push_back(point);
            outColors.push_back(color);
        }
        for (const int offset : offsets) {
            outTriangles.push_back(s + offset);
        }
        s += static_cast<int>(points.size());
    };
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        glm::vec3 p = vertices.at(static_cast<size_t>(triangles[t]));
        glm::vec3 q = vertices.at(static_cast<size_t>(triangles[t + 1]));
        glm::vec3 r = vertices.at(static_cast<size_t>(triangles[t + 2]));
        float hP = getHeight(p, stepHeight);
        float hQ = getHeight(q, stepHeight);
        float hR = getHeight(r, stepHeight);
        // The range starts a level below the lowest corner's floor. Corner heights 1.2, 1.8 and
        // 2.5 give levels 0 to 2: at 0 and 1 all corners are up, and 2 cuts the triangle.
        const int first = static_cast<int>(std::floor(std::min({hP, hQ, hR}))) - 1;
        const int last = static_cast<int>(std::floor(std::max({hP, hQ, hR})));
        for (int j = first; j <= last; ++j) {
            const auto u = static_cast<float>(j);
            const bool pUp = hP >= u;
            const bool qUp = hQ >= u;
            const bool rUp = hR >= u;
            int count = 3;
            // A lone up or down corner goes to third place; the order carries into later levels.
            if (!pUp && !qUp) {
                // The level never exceeds the highest corner, so at least one corner is up, and
                // here that is r, already in third place.
                count = 1;
            } else if (!pUp && qUp && !rUp) {
                count = 1;
                // This and the other reorderings rotate the three corners rather than swap two,
                // which preserves the winding.
                std::tie(p, q, r) = std::make_tuple(r, p, q);
            } else if (!pUp && qUp && rUp) {
                count = 2;
                std::tie(p, q, r) = std::make_tuple(q, r, p);
            } else if (pUp && !qUp && !rUp) {
                count = 1;
                std::tie(p, q, r) = std::make_tuple(q, r, p);
            } else if (pUp && !qUp && rUp) {
                count = 2;
                std::tie(p, q, r) = std::make_tuple(r, p, q);
            } else if (pUp && qUp && !rUp) {
                count = 2;
            }
            // The corners may have changed places, so their heights are read again to match.
            hP = getHeight(p, stepHeight);
            hQ = getHeight(q, stepHeight);
            hR = getHeight(r, stepHeight);
            // Maps the level's place between the bounds onto the palette: with lo = 2, span = 4
            // and five colours, level 4 gives 0.5 times 4, index 2.
            const glm::vec4 color =
                palette.GetColor(SafeTruncate((u - lo) / span * static_cast<float>(palette.NColor() - 1)));
            // Converts steps back to mesh units. Level 5 at step 0.5 puts the flat part at 2.5 and
            // the foot of the wall at 2.0.
            const float upHeight = u / inv;
            const float downHeight = static_cast<float>(j - 1) / inv;
            const glm::vec3 uP = setHeight(p, upHeight);
            const glm::vec3 uQ = setHeight(q, upHeight);
            const glm::vec3 uR = setHeight(r, upHeight);
            if (count == 3) {
                // The level does not cut this triangle, so it is flattened whole and needs no
                // wall.
                add({uP, uQ, uR}, {0, 1, 2}, color);
                continue;
            }
            const glm::vec3 dP = setHeight(p, downHeight);
            const glm::vec3 dQ = setHeight(q, downHeight);
            const glm::vec3 dR = setHeight(r, downHeight);
            // Fraction of the way from p to r where the edge meets the level: heights 2.5 and 1.5
            // at level 2 give 0.5. The corner r lies on the other side of the level from p and q,
            // so neither divisor is zero.
            const float tP = std::clamp((hP - u) / (hP - hR), 0.0F, 1.0F);
            const float tQ = std::clamp((hQ - u) / (hQ - hR), 0.0F, 1.0F);
            // The same fractions are applied at both heights, giving the wall's top edge and,
            // below it, its foot.
            const glm::vec3 uPR = uP + tP * (uR - uP);
            const glm::vec3 uQR = uQ + tQ * (uR - uQ);
            const glm::vec3 dPR = dP + tP * (dR - dP);
            const glm::vec3 dQR = dQ + tQ * (dR - dQ);
            if (count == 2) {
                // With p and q up, the flat part is a quad and the wall another. The cut points
                // appear twice so that the two quads share no vertex and their normals stay apart
                // at the crease.
                add({uP, uQ, uQR, uPR, uPR, uQR, dQR, dPR}, {0, 1, 2, 2, 3, 0, 4, 5, 6, 4, 6, 7}, color);
            } else {
                // With only r up, the flat part is one triangle. The wall again has its own copies
                // of the cut points, making seven vertices.
                add({uR, uPR, uQR, uQR, uPR, dPR, dQR}, {0, 1, 2, 3, 4, 6, 4, 5, 6}, color);
            }
        }
    }
    definition.SetVertices(std::move(outVertices));
    definition.SetTriangles(std::move(outTriangles));
    definition.colors = std::move(outColors);
}

void MeshTools::Reverse(MeshDefinition& definition) {
    auto triangles = definition.Triangles();
    // Reversing the list turns 0 1 2 into 2 1 0. The vertices keep their places, so uv and colours
    // still match.
    std::reverse(triangles.begin(), triangles.end());
    definition.SetTriangles(std::move(triangles));
}

// Inputs are emptied as they are appended. The pointers must not be null, and a definition listed
// twice throws on its second turn, because its arrays are gone by then.
MeshDefinition MeshTools::Merge(std::vector<MeshDefinition*> definitions) {
    if (definitions.empty()) {
        throw Engine::ArgumentException("Need at least 1 MeshDefininitions");
    }
    size_t totalVertices = 0;
    size_t totalIndices = 0;
    for (auto* definition : definitions) {
        // Counting also builds pending arrays. NTriangle counts indices, so its sum is the exact
        // size of the merged index array.
        totalVertices += static_cast<size_t>(definition->NVertex());
        totalIndices += static_cast<size_t>(definition->NTriangle());
    }
    MergedArrays merged;
    merged.vertices.resize(totalVertices);
    merged.triangles.resize(totalIndices);
    // Inputs without uv or colours keep these zeros, so the result has both channels for all
    // vertices.
    merged.uv.assign(totalVertices, glm::vec2(0.0F));
    merged.colors.assign(totalVertices, glm::vec4(0.0F));
    size_t vertexCount = 0;
    size_t indexCount = 0;
    for (size_t i = 0; i < definitions.size(); ++i) {
        ConcatenateMesh(merged, *definitions[i], i == 0, vertexCount, indexCount);
    }
    MeshDefinition result;
    // The vertices are already transformed and the result keeps an identity matrix, so no
    // placement is applied twice.
    result.SetVertices(std::move(merged.vertices));
    result.SetTriangles(std::move(merged.triangles));
    result.uv = std::move(merged.uv);
    result.colors = std::move(merged.colors);
    return result;
}

void MeshTools::ConcatenateMesh(MergedArrays& result, MeshDefinition& input, bool isFirst,
                                size_t& vertexCount, size_t& indexCount) {
    const auto vertices = input.Vertices();
    auto triangles = input.Triangles();
    std::copy(vertices.begin(), vertices.end(),
              result.vertices.begin() + static_cast<std::ptrdiff_t>(vertexCount));
    for (auto& index : triangles) {
        if (!isFirst) {
            // Indices move past the vertices already stored: after a first input of 4 vertices,
            // index 0 becomes 4. The first input starts at zero and needs no shift.
            index += static_cast<int>(vertexCount);
        }
    }
    std::copy(triangles.begin(), triangles.end(),
              result.triangles.begin() + static_cast<std::ptrdiff_t>(indexCount));
    indexCount += triangles.size();
    // A channel longer than its definition's vertices would spill into the next input's slots.
    if (input.uv) {
        const size_t n = std::min(input.uv->size(), vertices.size());
        std::copy_n(input.uv->begin(), n, result.uv.begin() + static_cast<std::ptrdiff_t>(vertexCount));
    }
    if (input.colors) {
        const size_t n = std::min(input.colors->size(), vertices.size());
        std::copy_n(input.colors->begin(), n,
                    result.colors.begin() + static_cast<std::ptrdiff_t>(vertexCount));
    }
    // Advanced only now, because the index shift and the vertex, uv and colour copies all use the
    // input's starting position.
    vertexCount += vertices.size();
    input.Destroy();
}

// Lists directed edges whose reverse does not occur, each once and in order of first appearance.
// Triangles 0 1 2 and 2 1 3 share 1-2 and 2-1, which leaves 0-1, 2-0, 1-3 and 3-2. This relies on
// consistent winding and shared indices; after HardenEdge neighbours share none, so their common
// edges count as external too.
std::vector<glm::vec2> MeshTools::GetExternalEdges(const std::vector<int>& triangles) {
    std::vector<std::pair<int, int>> edges;
    edges.reserve(triangles.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        edges.emplace_back(triangles[t], triangles[t + 1]);
        edges.emplace_back(triangles[t + 1], triangles[t + 2]);
        edges.emplace_back(triangles[t + 2], triangles[t]);
    }
    // An edge met in both directions is shared by two triangles (a degenerate edge by itself).
    const std::set<std::pair<int, int>> present(edges.begin(), edges.end());
    std::set<std::pair<int, int>> emitted;
    std::vector<glm::vec2> external;
    for (const auto& edge : edges) {
        if (present.contains({edge.second, edge.first}) || !emitted.insert(edge).second) {
            continue;
        }
        // Indices travel as floats, which hold whole numbers exactly up to 16777216.
        external.emplace_back(static_cast<float>(edge.first), static_cast<float>(edge.second));
    }
    return external;
}

// Flattens the external edges into their end indices, keeping the first appearance of each. The
// set only detects repeats; the vector keeps the order.
std::vector<int> MeshTools::GetExternalIndices(const std::vector<int>& triangles) {
    std::vector<int> indices;
    std::set<int> seen;
    for (const auto& edge : GetExternalEdges(triangles)) {
        for (const float end : {edge.x, edge.y}) {
            const auto index = static_cast<int>(end);
            if (seen.insert(index).second) {
                indices.push_back(index);
            }
        }
    }
    return indices;
}

// Returns, in ascending order, the indices that lie on no external edge. That includes vertices
// which no triangle uses.
std::vector<int> MeshTools::GetInternalIndices(const std::vector<glm::vec3>& vertices,
                                               const std::vector<int>& triangles) {
    const auto external = GetExternalIndices(triangles);
    const std::set<int> boundary(external.begin(), external.end());
    std::vector<int> internal;
    for (int i = 0; i < static_cast<int>(vertices.size()); ++i) {
        if (!boundary.contains(i)) {
            internal.push_back(i);
        }
    }
    return internal;
}

} // namespace Quorvanel::Common
