#pragma once

#include "framework/geometry/MeshDefinition.h"

namespace Quorvanel::Common {

// A grid in the local X-Z plane spanning the unit square around the origin, facing +Y.
// Row i lies at z = i / (nRow - 1) - 0.5, column j at x = j / (nColumn - 1) - 0.5.
class Plane : public MeshDefinition {
public:
    explicit Plane(int nRow = 5, int nColumn = 5) : _nRow(nRow), _nColumn(nColumn) {}

    int NRow() const { return _nRow; }
    void SetNRow(int value);
    int NColum() const { return _nColumn; }
    void SetNColum(int value);

protected:
    void BuildTrianglesInternal() override;
    void BuildVerticesInternal() override;

    int _nRow;
    int _nColumn;
};

} // namespace Quorvanel::Common
