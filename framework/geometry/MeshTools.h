#pragma once

#include "engine/mesh/Mesh.h"
#include "framework/geometry/ColorPalette.h"
#include "framework/geometry/MeshDefinition.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace Quorvanel::Common {

// A vertex's height measured in steps, and the vertex moved to a given height.
using GetTerraceHeight = std::function<float(const glm::vec3& vertex, float stepHeight)>;
using SetTerraceHeight = std::function<glm::vec3(const glm::vec3& vertex, float height)>;

// Stateless operations on mesh definitions and engine meshes.
class MeshTools {
public:
    // Gives every triangle corner its own vertex (flat shading); uv and colours follow their corner.
    static void HardenEdge(MeshDefinition& definition);
    static void HardenEdge(std::vector<glm::vec3>& vertices, std::vector<int>& triangles,
                           std::optional<std::vector<glm::vec2>>& uv,
                           std::optional<std::vector<glm::vec4>>& colors);

    // Splits every triangle into nEdgeSubdivision² triangles; uv and colours are left as they were.
    static void Subdivide(MeshDefinition& definition, int nEdgeSubdivision);
    static void Subdivide(std::vector<glm::vec3>& vertices, std::vector<int>& triangles,
                          int nEdgeSubdivision);

    // Un-shares the vertices of an engine mesh (colours and other channels are dropped).
    static void Split(Engine::Mesh& mesh);

    // Replaces a height field by flat terraces one step high, each level coloured from the palette.
    static void PlaneTerrace(MeshDefinition& definition, const ColorPalette& palette, float stepHeight,
                             float minHeight, float maxHeight);
    static void SphereTerrace(MeshDefinition& definition, const ColorPalette& palette, float stepHeight,
                              float minHeight, float maxHeight);

    // Flips every triangle's winding (and reverses the triangle order).
    static void Reverse(MeshDefinition& definition);

    // Concatenates the definitions into a new one; the inputs are emptied (Destroy) on the way.
    static MeshDefinition Merge(std::vector<MeshDefinition*> definitions);

    // Directed boundary edges (from, to) of a triangle list, each once, in first-met order.
    static std::vector<glm::vec2> GetExternalEdges(const std::vector<int>& triangles);
    static std::vector<int> GetExternalIndices(const std::vector<int>& triangles);
    static std::vector<int> GetInternalIndices(const std::vector<glm::vec3>& vertices,
                                               const std::vector<int>& triangles);

private:
    static void Terrace(MeshDefinition& definition, const ColorPalette& palette, float stepHeight,
                        float minHeight, float maxHeight, const GetTerraceHeight& getHeight,
                        const SetTerraceHeight& setHeight);
    static float GetPlaneTerraceHeight(const glm::vec3& vertex, float stepHeight);
    static glm::vec3 SetPlaneTerraceHeight(const glm::vec3& vertex, float height);
    static float GetSphereTerraceHeight(const glm::vec3& vertex, float stepHeight);
    static glm::vec3 SetSphereTerraceHeight(const glm::vec3& vertex, float height);
    struct MergedArrays;
    static void ConcatenateMesh(MergedArrays& result, MeshDefinition& input, bool isFirst,
                                size_t& vertexCount, size_t& indexCount);
};

} // namespace Quorvanel::Common
