#pragma once

#include "framework/geometry/PlaneChunkIn.h"

#include <glm/glm.hpp>

#include <vector>

namespace Quorvanel::Common {

// A w x h block of a grid of vertex rows and columns (row-major, columns fastest), as chunk removal
// and the chunk-start queries of the plane and the tube use it.
class GridChunk {
public:
    // The block of a chunk, its integer fields derived from the fractions where they are -1 (all
    // four when useOwnIntegers is false). A block of fewer than 2 x 2 vertices or reaching past the
    // grid throws Engine::ArgumentOutOfRangeException: nothing is ever read outside the grid.
    static GridChunk FromChunk(const PlaneChunkIn& chunk, int rows, int columns, bool useOwnIntegers);

    // The 2w + 2h - 4 border items: first row left to right, last column downwards, last row right
    // to left, first column upwards; the ring closes on itself.
    template <typename T>
    static std::vector<T> BorderRing(const std::vector<T>& block, int w, int h);

    // The border ring of the radius x radius patch at the start given by the two fractions, its
    // columns wrapping around the rows; pos is the ring's mean and direction points into the face.
    // A radius below 2 or above the rows or columns throws Engine::ArgumentOutOfRangeException.
    static std::vector<glm::vec3> ChunkStart(const std::vector<glm::vec3>& vertices, int rows, int columns,
                                             int indexOffset, int radius, float lengthPercent,
                                             float circlePercent, glm::vec3& pos, glm::vec3& direction);

    std::vector<int> VertexIndices(int columns) const;
    // The index-array positions of the block's cells in a plane's triangle list.
    std::vector<int> CellPositions(int columns) const;

    int width = 0;
    int height = 0;
    int startX = 0;
    int startY = 0;
};

template <typename T>
std::vector<T> GridChunk::BorderRing(const std::vector<T>& block, int w, int h) {
    std::vector<T> ring;
    ring.reserve(static_cast<size_t>(2 * w + 2 * h - 4));
    const auto at = [&](int row, int column) { return block[static_cast<size_t>(row * w + column)]; };
    for (int column = 0; column < w; ++column) {
        ring.push_back(at(0, column));
    }
    for (int row = 1; row < h - 1; ++row) {
        ring.push_back(at(row, w - 1));
    }
    for (int column = w - 1; column >= 0; --column) {
        ring.push_back(at(h - 1, column));
    }
    for (int row = h - 2; row >= 1; --row) {
        ring.push_back(at(row, 0));
    }
    return ring;
}

} // namespace Quorvanel::Common
