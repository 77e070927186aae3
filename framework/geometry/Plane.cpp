#include "framework/geometry/Plane.h"

#include <algorithm>

namespace Quorvanel::Common {

void Plane::SetNRow(int value) {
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
            const auto index = static_cast<size_t>(i * _nColumn + j);
            const float u = static_cast<float>(j) / lastColumn;
            const float v = static_cast<float>(i) / lastRow;
            vertices[index] = ApplyTranform(glm::vec3(u - 0.5F, 0.0F, v - 0.5F));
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

} // namespace Quorvanel::Common
