#pragma once

#include "framework/geometry/Face.h"
#include "framework/geometry/MeshDefinition.h"
#include "framework/geometry/Plane.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <vector>

namespace Quorvanel::Common {

// A unit box made of one plane grid per closed face (x by z vertices on UP and DOWN, x by y on
// RIGHT and LEFT, y by z on FORWARD and BACKWARD), each facing outward; neighbouring faces do not
// share their edge vertices. At least one face must be closed (Engine::InvalidOperationException
// when built otherwise).
class SubdividedCube : public MeshDefinition {
public:
    explicit SubdividedCube(const glm::ivec3& nDivision = glm::ivec3(0));

    const glm::ivec3& NDivision() const { return _nDivision; }
    // Components below 3 become 2.
    void SetNDivision(const glm::ivec3& value);

    bool CloseUp() const { return close[static_cast<size_t>(Face::UP)]; }
    void SetCloseUp(bool value) { SetClose(Face::UP, value); }
    bool CloseDown() const { return close[static_cast<size_t>(Face::DOWN)]; }
    void SetCloseDown(bool value) { SetClose(Face::DOWN, value); }
    bool CloseRight() const { return close[static_cast<size_t>(Face::RIGHT)]; }
    void SetCloseRight(bool value) { SetClose(Face::RIGHT, value); }
    bool CloseLeft() const { return close[static_cast<size_t>(Face::LEFT)]; }
    void SetCloseLeft(bool value) { SetClose(Face::LEFT, value); }
    bool CloseForward() const { return close[static_cast<size_t>(Face::FORWARD)]; }
    void SetCloseForward(bool value) { SetClose(Face::FORWARD, value); }
    bool CloseBackward() const { return close[static_cast<size_t>(Face::BACKWARD)]; }
    void SetCloseBackward(bool value) { SetClose(Face::BACKWARD, value); }

    // Cuts the chunks into the given face's plane (built when needed) and returns their rings,
    // already in the cube's space. The holes last until the next vertex build, which merges the
    // planes and starts again from fresh ones. An open face throws Engine::ArgumentException.
    std::vector<PlaneChunkOut> RemoveChunksAt(Face face, const std::vector<PlaneChunkIn>& chunks);

protected:
    void BuildPlanes();
    void BuildTrianglesInternal() override;
    void BuildVerticesInternal() override;

    glm::ivec3 _nDivision{2};
    std::array<bool, 6> close{};
    std::optional<std::vector<Plane>> planes;

private:
    void SetClose(Face face, bool value);
};

} // namespace Quorvanel::Common
