/*
 * Turns a chunk request into a rectangular block of grid vertices and lists what belongs to it:
 * vertex indices, triangle-list positions or a border ring. FromChunk does the range check, so the
 * index methods rely on its result and must be given the same column count. ChunkStart works on
 * its own, with its own check, and takes a square patch whose columns may wrap.
 */
#include "framework/geometry/GridChunk.h"

#include "engine/core/Exceptions.h"
#include "framework/geometry/GeometryMath.h"
#include "framework/math/MathTools.h"
#include "framework/math/Vector3Tools.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Quorvanel::Common {

namespace {

int DerivedSize(float fraction, int count) {
    const auto size = static_cast<int>(fraction * static_cast<float>(count));
    // The product is truncated and raised to at least 2: 0.5 of 10 gives 5, 0.25 of 10 gives 2.
    return size < 3 ? 2 : size;
}

int DerivedStart(float fraction, int size, int count) {
    const int halfUp = (size + 1) / 2;
    // For fraction 0.5, size 5 and count 10, halfUp is 3 and the start is 0.5 * 6 = 3. Whether the
    // block fits is settled by FromChunk.
    return static_cast<int>(std::clamp(fraction, 0.0F, 1.0F) * static_cast<float>(count - halfUp - 1));
}

} // namespace

GridChunk GridChunk::FromChunk(const PlaneChunkIn& chunk, int rows, int columns, bool useOwnIntegers) {
    GridChunk block;
    block.width =
        useOwnIntegers && chunk.width != -1 ? chunk.width : DerivedSize(chunk.widthPercent, columns);
    block.height =
        useOwnIntegers && chunk.height != -1 ? chunk.height : DerivedSize(chunk.heightPercent, rows);
    // The starts come after the sizes because a derived start depends on the size.
    block.startX = useOwnIntegers && chunk.startX != -1
                       ? chunk.startX
                       : DerivedStart(chunk.widthPositionPercent, block.width, columns);
    block.startY = useOwnIntegers && chunk.startY != -1
                       ? chunk.startY
                       : DerivedStart(chunk.heightPositionPercent, block.height, rows);
    // Integers given by the caller pass through the same check as derived ones.
    const bool inside = block.width >= 2 && block.height >= 2 && block.startX >= 0 && block.startY >= 0 &&
                        block.startX + block.width <= columns && block.startY + block.height <= rows;
    if (!inside) {
        throw Engine::ArgumentOutOfRangeException(
            "The chunk of " + std::to_string(block.width) + " x " + std::to_string(block.height) +
            " vertices at (" + std::to_string(block.startX) + ", " + std::to_string(block.startY) +
            ") does not fit a grid of " + std::to_string(columns) + " columns and " + std::to_string(rows) +
            " rows");
    }
    return block;
}

std::vector<int> GridChunk::VertexIndices(int columns) const {
    std::vector<int> indices;
    indices.reserve(static_cast<size_t>(width * height));
    for (int row = startY; row < startY + height; ++row) {
        for (int column = 0; column < width; ++column) {
            // With 10 columns, a 2 x 2 block at (3, 2) gives 23, 24, 33 and 34.
            indices.push_back(startX + column + row * columns);
        }
    }
    return indices;
}

std::vector<int> GridChunk::CellPositions(int columns) const {
    std::vector<int> positions;
    for (int row = startY; row <= startY + height - 2; ++row) {
        for (int column = startX; column <= startX + width - 2; ++column) {
            // A row has one cell fewer than vertices, and each cell takes six indices. With 10
            // columns, the cell at row 2, column 3 starts at 6 * (2 * 9 + 3) = 126.
            const int first = 6 * (row * (columns - 1) + column);
            for (int k = 0; k < 6; ++k) {
                positions.push_back(first + k);
            }
        }
    }
    return positions;
}

std::vector<glm::vec3> GridChunk::ChunkStart(const std::vector<glm::vec3>& vertices, int rows, int columns,
                                             int indexOffset, int radius, float lengthPercent,
                                             float circlePercent, glm::vec3& pos, glm::vec3& direction) {
    // The upper limits keep the row range below from going negative and stop the wrapped columns
    // from repeating.
    if (radius < 2 || radius > rows || radius > columns) {
        throw Engine::ArgumentOutOfRangeException(
            "The chunk start radius " + std::to_string(radius) + " must lie between 2 and the grid's " +
            std::to_string(rows) + " rows and " + std::to_string(columns) + " columns");
    }
    // Centres the patch on circlePercent. With 12 columns, radius 4 and fraction 0, the value -2
    // wraps to 10, so the patch takes columns 10, 11, 0 and 1.
    const float m = MathTools::PositiveModulo(
        static_cast<float>(columns) * circlePercent - static_cast<float>(radius / 2),
        static_cast<float>(columns));
    const auto c0 = static_cast<int>(m);
    const auto r0 =
        static_cast<int>(std::clamp(lengthPercent, 0.0F, 1.0F) * static_cast<float>(rows - radius));
    std::vector<glm::vec3> patch;
    patch.reserve(static_cast<size_t>(radius * radius));
    for (int j = 0; j < radius; ++j) {
        for (int k = 0; k < radius; ++k) {
            const int index = indexOffset + (r0 + j) * columns + (c0 + k) % columns;
            // Rows do not wrap, and at() throws if the offset and grid size reach past the
            // vertices.
            patch.push_back(vertices.at(static_cast<size_t>(index)));
        }
    }
    auto ring = BorderRing(patch, radius, radius);
    pos = Vector3Tools::GetCentroid(ring);
    const auto r = static_cast<size_t>(radius);
    // ring[0], ring[r - 1] and ring[2r - 2] are three corners of the patch: first row left, first
    // row right, last row right. For radius 4 these are 0, 3 and 6. If they fall on one line,
    // direction becomes zero.
    const glm::vec3 a = GeometryMath::Normalized(ring[r - 1] - ring[0]);
    const glm::vec3 b = GeometryMath::Normalized(ring[r - 1] - ring[2 * r - 2]);
    direction = -GeometryMath::Normalized(glm::cross(a, b));
    return ring;
}

} // namespace Quorvanel::Common
