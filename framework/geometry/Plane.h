#pragma once

#include "framework/geometry/MeshDefinition.h"
#include "framework/geometry/PlaneChunkIn.h"
#include "framework/geometry/PlaneChunkOut.h"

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

    // Chunk removal rebuilds both arrays first, so holes cut by an earlier call are not kept; only
    // triangles are removed, never vertices. A chunk that does not fit the grid throws
    // Engine::ArgumentOutOfRangeException and leaves the plane as it was.
    // Chunks use their own integers where they are not -1; cells shared by two chunks are cut once.
    std::vector<PlaneChunkOut> RemoveChunks(const std::vector<PlaneChunkIn>& chunks);
    // These two derive the chunk from its four fractions only.
    PlaneChunkOut RemoveChunk(const PlaneChunkIn& chunk);
    std::vector<int> RemoveChunkAndGetIndexes(float widthPercent, float heightPercent,
                                              float widthPositionPercent, float heightPositionPercent);
    // The border ring of a radius x radius patch (columns wrap around the rows); nothing is removed.
    std::vector<glm::vec3> GetChunkStartVerticesPosAndDirection(glm::vec3& pos, glm::vec3& direction,
                                                                int radius, float lengthPercent,
                                                                float circlePercent);

protected:
    void BuildTrianglesInternal() override;
    void BuildVerticesInternal() override;

    int _nRow;
    int _nColumn;
};

} // namespace Quorvanel::Common
