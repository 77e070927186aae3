/*
 * Generates a row-by-row vertex grid with two triangles per cell, and cuts rectangular holes by
 * dropping cells from the triangle array. A cut first builds both arrays, turns the request into a
 * GridChunk on the current grid, reads the border ring and then erases the positions the block
 * lists. The edited copy goes back through SetTriangles, while the vertices stay, so the returned
 * ring indices still point into the vertex array.
 */
#include "framework/geometry/Plane.h"

#include "framework/geometry/GridChunk.h"
#include "framework/math/Vector3Tools.h"

#include <algorithm>
#include <set>

namespace Quorvanel::Common {

void Plane::SetNRow(int value) {
    // Two is the smallest count that forms a cell, and the vertex builder divides by the count
    // minus 1.
    value = std::max(value, 2);
    if (value != _nRow) {
        _nRow = value;
        areVerticesDirty = true;
        areTrianglesDirty = true;
    }
}

void Plane::SetNColum(int value) {
    value = std::max(value, 2);
    if (value != _nColumn) {
        _nColumn = value;
        areVerticesDirty = true;
        areTrianglesDirty = true;
    }
}

void Plane::BuildVerticesInternal() {
    const auto count = static_cast<size_t>(std::max(_nRow, 0)) * static_cast<size_t>(std::max(_nColumn, 0));
    std::vector<glm::vec3> vertices(count);
    std::vector<glm::vec2> coordinates(count);
    const auto lastRow = static_cast<float>(_nRow - 1);
    const auto lastColumn = static_cast<float>(_nColumn - 1);
    for (int i = 0; i < _nRow; ++i) {
        for (int j = 0; j < _nColumn; ++j) {
            // Row-major order, shared with the triangle builder and with the column count handed
            // to GridChunk. Changing it in one place would connect the wrong vertices.
            const auto index = static_cast<size_t>(i * _nColumn + j);
            const float u = static_cast<float>(j) / lastColumn;
            const float v = static_cast<float>(i) / lastRow;
            vertices[index] = ApplyTranform(glm::vec3(u - 0.5F, 0.0F, v - 0.5F));
            // The texture coordinates are the same fractions before centring, so they run from 0
            // to 1 across the grid.
            coordinates[index] = glm::vec2(u, v);
        }
    }
    _vertices = std::move(vertices);
    uv = std::move(coordinates);
}

void Plane::BuildTrianglesInternal() {
    const int cellRows = std::max(_nRow - 1, 0);
    const int cellColumns = std::max(_nColumn - 1, 0);
    std::vector<int> triangles(static_cast<size_t>(6 * cellRows * cellColumns));
    for (int i = 0; i < cellRows; ++i) {
        for (int j = 0; j < cellColumns; ++j) {
            // Six indices per cell, with cells counted by cellColumns but vertices by _nColumn. On
            // a 5 x 5 grid, cell (1, 2) starts at position 36 with a = 7 and gives the triangles
            // 12, 8, 7 and 8, 12, 13, which share the diagonal 8-12.
            const auto at = static_cast<size_t>(6 * (i * cellColumns + j));
            const int a = i * _nColumn + j;
            const int c = _nColumn;
            triangles[at] = a + c;
            triangles[at + 1] = a + 1;
            triangles[at + 2] = a;
            triangles[at + 3] = a + 1;
            triangles[at + 4] = a + c;
            triangles[at + 5] = a + c + 1;
        }
    }
    _triangles = std::move(triangles);
}

std::vector<PlaneChunkOut> Plane::RemoveChunks(const std::vector<PlaneChunkIn>& chunks) {
    BuildTriangles();
    BuildVertices();
    // Every chunk is converted before anything is cut, so one that does not fit throws while the
    // triangle array is still whole.
    std::vector<GridChunk> blocks;
    blocks.reserve(chunks.size());
    for (const auto& chunk : chunks) {
        blocks.push_back(GridChunk::FromChunk(chunk, _nRow, _nColumn, true));
    }
    std::vector<int> triangles = *_triangles;
    // Collects single positions in the triangle array. The set drops those listed by several
    // chunks and keeps the rest in ascending order, which the reverse walk below depends on.
    std::set<int> toRemove;
    std::vector<PlaneChunkOut> outputs;
    outputs.reserve(blocks.size());
    for (const auto& block : blocks) {
        auto ring = GridChunk::BorderRing(block.VertexIndices(_nColumn), block.width, block.height);
        std::vector<glm::vec3> positions;
        positions.reserve(ring.size());
        for (int index : ring) {
            positions.push_back((*_vertices)[static_cast<size_t>(index)]);
        }
        // Taken before the positions are moved into the output, which would leave nothing to
        // average.
        const glm::vec3 centroid = Vector3Tools::GetCentroid(positions);
        outputs.emplace_back(std::move(positions), std::move(ring), centroid);
        const auto cells = block.CellPositions(_nColumn);
        toRemove.insert(cells.begin(), cells.end());
    }
    // Erasing from the highest position keeps the lower ones valid: removing 0 before 6 would
    // shift the element at 6 to 5.
    for (auto it = toRemove.rbegin(); it != toRemove.rend(); ++it) {
        triangles.erase(triangles.begin() + *it);
    }
    SetTriangles(std::move(triangles));
    return outputs;
}

PlaneChunkOut Plane::RemoveChunk(const PlaneChunkIn& chunk) {
    // This call has to come first, as it also builds the vertices that are read through _vertices
    // below.
    auto indices = RemoveChunkAndGetIndexes(chunk.widthPercent, chunk.heightPercent,
                                            chunk.widthPositionPercent, chunk.heightPositionPercent);
    std::vector<glm::vec3> positions;
    positions.reserve(indices.size());
    for (int index : indices) {
        positions.push_back((*_vertices)[static_cast<size_t>(index)]);
    }
    const glm::vec3 centroid = Vector3Tools::GetCentroid(positions);
    return {std::move(positions), std::move(indices), centroid};
}

std::vector<int> Plane::RemoveChunkAndGetIndexes(float widthPercent, float heightPercent,
                                                 float widthPositionPercent, float heightPositionPercent) {
    BuildVertices();
    BuildTriangles();
    // The four-float constructor leaves the chunk's integers at -1, so the block comes from the
    // fractions. RemoveChunks passes true as the last argument instead, to honour integers that
    // are given.
    const auto block = GridChunk::FromChunk(
        PlaneChunkIn(widthPercent, heightPercent, widthPositionPercent, heightPositionPercent), _nRow,
        _nColumn, false);
    auto ring = GridChunk::BorderRing(block.VertexIndices(_nColumn), block.width, block.height);
    std::vector<int> triangles = *_triangles;
    // Cell positions ascend, so erasing from the last keeps the others in place.
    const auto cells = block.CellPositions(_nColumn);
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
        triangles.erase(triangles.begin() + *it);
    }
    SetTriangles(std::move(triangles));
    return ring;
}

// Works from the vertices alone, so holes cut earlier have no influence on the ring.
std::vector<glm::vec3> Plane::GetChunkStartVerticesPosAndDirection(glm::vec3& pos, glm::vec3& direction,
                                                                   int radius, float lengthPercent,
                                                                   float circlePercent) {
    return GridChunk::ChunkStart(Vertices(), _nRow, _nColumn, 0, radius, lengthPercent, circlePercent, pos,
                                 direction);
}

} // namespace Quorvanel::Common
