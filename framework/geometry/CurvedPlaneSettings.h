#pragma once

#include "framework/geometry/CurvedPlane.h"
#include "framework/geometry/MeshDefintionSettings.h"

#include <memory>
#include <string>

namespace Quorvanel::Common {

// A curved plane asset. The curve and the functions are set in code; absent ones take the plane's
// defaults.
class CurvedPlaneSettings : public MeshDefintionSettings<CurvedPlane> {
public:
    using MeshDefintionSettings<CurvedPlane>::BuildGeneric;

    std::unique_ptr<CurvedPlane> BuildGeneric(const glm::mat4& matrix) override;

    const std::shared_ptr<ParametricCurve>& Curve() const { return _curve; }
    float Radius() const { return _radius; }
    int NRow() const { return _nRow; }
    int NColumn() const { return _nColumn; }

    // The asset at a resource path, as its own copy; throws Engine::IOException when it is missing
    // and Engine::FormatException when its content does not fit.
    static std::shared_ptr<CurvedPlaneSettings> Load(const std::string& path);

    int _nRow = 8;
    int _nColumn = 30;
    float _radius = 0.5F;
    std::shared_ptr<ParametricCurve> _curve;
    std::shared_ptr<IParametricFunction> radiusProfile;
    std::shared_ptr<IParametricFunction> profile;

private:
    friend void from_json(const nlohmann::json& json, CurvedPlaneSettings& settings);
};

// Reads the common fields and _nRow, _nColumn and _radius.
void from_json(const nlohmann::json& json, CurvedPlaneSettings& settings);

} // namespace Quorvanel::Common
