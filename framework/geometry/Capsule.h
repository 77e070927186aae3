#pragma once

#include "framework/geometry/MeshDefinition.h"

namespace Quorvanel::Common {

// A pill from startPosition to endPosition: a straight tube whose radius goes from startScale to
// endScale (default profile radius 0.5), closed by two half spheres of nExtrimityDivision + 1 rows
// from pole to rim. Body and caps keep their own vertices.
class Capsule : public MeshDefinition {
public:
    Capsule(const glm::vec3& startPosition, const glm::vec3& endPosition, const glm::vec3& startScale,
            const glm::vec3& endScale, int nCircleDivision = 12, int nLengthDivision = 2,
            int nExtrimityDivision = 4)
        : _nCircleDivision(nCircleDivision),
          _nLengthDivision(nLengthDivision),
          _nExtrimityDivision(nExtrimityDivision),
          _startScale(startScale),
          _startPosition(startPosition),
          _endScale(endScale),
          _endPosition(endPosition) {}

    int NCircleDivision() const { return _nCircleDivision; }
    void SetNCircleDivision(int value);
    int NDivisionToSkip() const { return _nDivisionToSkip; }
    void SetNDivisionToSkip(int value);
    int NLengthDivision() const { return _nLengthDivision; }
    void SetNLengthDivision(int value);
    int NExtrimityDivision() const { return _nExtrimityDivision; }
    void SetNExtrimityDivision(int value);
    const glm::vec3& StartScale() const { return _startScale; }
    void SetStartScale(const glm::vec3& value);
    const glm::vec3& StartPosition() const { return _startPosition; }
    void SetStartPosition(const glm::vec3& value);
    const glm::vec3& EndScale() const { return _endScale; }
    void SetEndScale(const glm::vec3& value);
    const glm::vec3& EndPosition() const { return _endPosition; }
    void SetEndPosition(const glm::vec3& value);

protected:
    void BuildTrianglesInternal() override;
    void BuildVerticesInternal() override;

    int _nCircleDivision;
    int _nDivisionToSkip = 0;
    int _nLengthDivision;
    int _nExtrimityDivision;
    glm::vec3 _startScale;
    glm::vec3 _startPosition;
    glm::vec3 _endScale;
    glm::vec3 _endPosition;

private:
    void SetCount(int& field, int value, int minimum);
    void SetVector(glm::vec3& field, const glm::vec3& value);
};

} // namespace Quorvanel::Common
