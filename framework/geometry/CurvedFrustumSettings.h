#pragma once

#include "framework/geometry/CurvedFrustum.h"
#include "framework/geometry/MeshDefintionSettings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// A curved frustum asset. Without a profile the cross-section is a circle of the asset's radius
// roughened by gradient noise of noiseStrength (a plain circle at the default 0). The curve and
// the functions are set in code; absent ones take the frustum's defaults.
class CurvedFrustumSettings : public MeshDefintionSettings<CurvedFrustum> {
public:
    using MeshDefintionSettings<CurvedFrustum>::BuildGeneric;

    std::unique_ptr<CurvedFrustum> BuildGeneric(const glm::mat4& matrix) override;
    // With start vertices the rings get their count of points and the first vertices (the first
    // ring, or the flat bottom's centre and the start of the first ring) take their positions
    // exactly; both arrays are built and clean on return, so generating the mesh keeps them.
    std::unique_ptr<CurvedFrustum> BuildFromStartVertices(
        const glm::mat4& matrix, const std::optional<std::vector<glm::vec3>>& startVertices = {},
        std::shared_ptr<ParametricCurve> overrideCurve = nullptr);
    void DrawInspector(const glm::mat4& /*matrix*/) override {}

    float Radius() const { return radius; }
    float StartAngle() const { return startAngle; }
    int NCircleDivision() const { return nCircleDivision; }
    int NLengthDivision() const { return _lengthDivision; }
    ExtremityType BottomType() const { return bottomType; }
    ExtremityType TopType() const { return topType; }

    // The asset at a resource path, as its own copy; throws Engine::IOException when it is missing
    // and Engine::FormatException when its content does not fit.
    static std::shared_ptr<CurvedFrustumSettings> Load(const std::string& path);

    int nCircleDivision = 8;
    int _lengthDivision = 30;
    float startAngle = 0.0F;
    float radius = 0.5F;
    ExtremityType bottomType = ExtremityType::None;
    ExtremityType topType = ExtremityType::None;
    std::shared_ptr<ParametricCurve> lengthCurve;
    std::shared_ptr<IParametricFunction> RadiusProfile;
    std::shared_ptr<IParametricFunction> Profile;
    float noiseScale = 1.0F;
    float seed = 0.0F;
    float noiseStrength = 0.0F;

private:
    friend void from_json(const nlohmann::json& json, CurvedFrustumSettings& settings);

    ParametricFunctionDelegate NoiseProfile() const;
};

// Reads the common fields and nCircleDivision, _lengthDivision, startAngle, radius, bottomType and
// topType (numbers), noiseScale, seed and noiseStrength.
void from_json(const nlohmann::json& json, CurvedFrustumSettings& settings);

} // namespace Quorvanel::Common
