#pragma once

#include "framework/geometry/IParametricFunction.h"
#include "framework/geometry/MeshDefinition.h"

#include <memory>

namespace Quorvanel::Common {

// A latitude-longitude sphere of unit diameter facing outward: column d at the angle 2 pi d / H from
// +X towards +Z, row 0 the north pole (+Y), every column repeating the poles. The profile scales
// each point by its value for (column fraction, row fraction); skipped columns leave out the last
// angles of the turn and skipped rows the southern rows.
class Sphere : public MeshDefinition {
public:
    // The profile object itself is kept (not a copy); none gives the round default.
    explicit Sphere(int nHorizontalSubdivision = 10, int nVerticalSubdivision = 10,
                    int nHorizontalSubdivisionToSkip = 0, int nVerticalSubdivisionToSkip = 0,
                    std::shared_ptr<IParametricFunction> profile = nullptr);

    int NHorizontalSubdivision() const { return _nHorizontalSubdivision; }
    void SetNHorizontalSubdivision(int value);
    int NVerticalSubdivision() const { return _nVerticalSubdivision; }
    void SetNVerticalSubdivision(int value);
    // At least 0 and leaving more than half of the columns (rows); a value leaving half or less
    // becomes half minus 1.
    int NHorizontalDivisionToSkip() const { return _nHorizontalDivisionToSkip; }
    void SetNHorizontalDivisionToSkip(int value);
    int NVerticalDivisionToSkip() const { return _nVerticalDivisionToSkip; }
    void SetNVerticalDivisionToSkip(int value);
    const std::shared_ptr<IParametricFunction>& Profile() const { return _profile; }
    // Always marks the vertices dirty, even for the same object.
    void SetProfile(std::shared_ptr<IParametricFunction> profile);

protected:
    void BuildTrianglesInternal() override;
    void BuildVerticesInternal() override;
    static glm::vec3 DefaultProfile(const std::vector<float>& ts);

    int _nHorizontalSubdivision;
    int _nVerticalSubdivision;
    int _nHorizontalDivisionToSkip;
    int _nVerticalDivisionToSkip;
    std::shared_ptr<IParametricFunction> _profile;

private:
    void SetCount(int& field, int value, int minimum);
    void SetSkip(int& field, int value, int total);
};

} // namespace Quorvanel::Common
