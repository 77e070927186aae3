/*
 * Turns stored settings into a CurvedFrustum. BuildGeneric is the plain route into
 * BuildFromStartVertices, which can also take given positions for the start and another curve;
 * without a Profile it uses NoiseProfile, a circle whose radius varies with noise. Load hands out
 * a named copy of an asset, and from_json fills the fields, leaving those with absent keys at
 * their current values.
 */
#include "framework/geometry/CurvedFrustumSettings.h"

#include "engine/core/Exceptions.h"
#include "engine/resources/Resources.h"
#include "framework/geometry/CustomParametricFunction.h"
#include "framework/geometry/GeometryMath.h"
#include "framework/math/PerlinNoise.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

namespace {

ExtremityType ReadExtremity(const nlohmann::json& json, const char* key, ExtremityType fallback) {
    const int value = json.value(key, static_cast<int>(fallback));
    // Checked before the cast, so no number outside the enum gets through; a missing key gives
    // fallback.
    if (value < 0 || value > static_cast<int>(ExtremityType::Round)) {
        throw Engine::FormatException(std::string("\"") + key + "\" must be 0 (None), 1 (Flat) or 2 (Round)");
    }
    return static_cast<ExtremityType>(value);
}

} // namespace

std::unique_ptr<CurvedFrustum> CurvedFrustumSettings::BuildGeneric(const glm::mat4& matrix) {
    return BuildFromStartVertices(matrix);
}

ParametricFunctionDelegate CurvedFrustumSettings::NoiseProfile() const {
    // The values of this build, so the shape never reads an asset that may be gone.
    return [scale = noiseScale, offset = seed, strength = noiseStrength, rho0 = radius,
            angle = startAngle](const std::vector<float>& ts) {
        const float t0 = ts.at(0);
        const float t1 = ts.at(1);
        // The seed moves the two noise coordinates in opposite directions.
        const float g = PerlinNoise::Sample(t0 * scale + offset, scale * t1 + 1.0F - offset);
        // Noise 0.5 at strength 0.2 widens a radius of 0.5 to 0.55; strength 0 gives a plain
        // circle.
        const float rho = rho0 * (g * strength + 1.0F);
        const float a = t0 * 2.0F * GeometryMath::PI + angle * GeometryMath::DEG_TO_RAD;
        return glm::vec3(std::cos(a) * rho, std::sin(a) * rho, 0.0F);
    };
}

std::unique_ptr<CurvedFrustum> CurvedFrustumSettings::BuildFromStartVertices(
    const glm::mat4& matrix, const std::optional<std::vector<glm::vec3>>& startVertices,
    std::shared_ptr<ParametricCurve> overrideCurve) {
    // One ring point per given position, whatever nCircleDivision says.
    const int n = startVertices ? static_cast<int>(startVertices->size()) : nCircleDivision;
    std::shared_ptr<IParametricFunction> profile = Profile;
    if (!profile) {
        profile = std::make_shared<CustomParametricFunction>(NoiseProfile());
    }
    const auto curve = overrideCurve ? std::move(overrideCurve) : lengthCurve;
    // Raw pointers are enough, as the constructor clones what they point to.
    auto frustum =
        std::make_unique<CurvedFrustum>(curve.get(), profile.get(), RadiusProfile.get(), radius, radius,
                                        startAngle, n, _lengthDivision, bottomType, topType, true);
    // Set before the build below. The given positions later replace transformed ones, so they must
    // already be in the space that matrix leads to.
    frustum->SetTransformMatrix(matrix);
    if (startVertices) {
        // Building the triangles builds the vertices too; done first so that no later build
        // replaces the given positions.
        frustum->Triangles();
        auto vertices = frustum->Vertices();
        // The shorter size bounds the copy; the remaining vertices keep their built positions.
        std::copy_n(startVertices->begin(), std::min(startVertices->size(), vertices.size()),
                    vertices.begin());
        frustum->SetVertices(std::move(vertices));
    }
    return frustum;
}

std::shared_ptr<CurvedFrustumSettings> CurvedFrustumSettings::Load(const std::string& path) {
    const auto asset = Engine::Resources::Load<CurvedFrustumSettings>(path);
    if (!asset) {
        throw Engine::IOException("Curved frustum settings " + path + " not found");
    }
    // Changing a field of the copy leaves the loaded asset as it was.
    auto copy = std::make_shared<CurvedFrustumSettings>(*asset);
    // With no slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole path becomes
    // the name.
    copy->SetName(path.substr(path.find_last_of('/') + 1));
    return copy;
}

void from_json(const nlohmann::json& json, CurvedFrustumSettings& settings) {
    settings.ReadCommon(json);
    settings.nCircleDivision = json.value("nCircleDivision", settings.nCircleDivision);
    settings._lengthDivision = json.value("_lengthDivision", settings._lengthDivision);
    settings.startAngle = json.value("startAngle", settings.startAngle);
    settings.radius = json.value("radius", settings.radius);
    settings.bottomType = ReadExtremity(json, "bottomType", settings.bottomType);
    settings.topType = ReadExtremity(json, "topType", settings.topType);
    settings.noiseScale = json.value("noiseScale", settings.noiseScale);
    settings.seed = json.value("seed", settings.seed);
    settings.noiseStrength = json.value("noiseStrength", settings.noiseStrength);
}

} // namespace Quorvanel::Common
