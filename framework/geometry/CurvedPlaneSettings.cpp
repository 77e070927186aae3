/*
 * Turns stored asset values into curved planes and reads those values from JSON.
 */
#include "framework/geometry/CurvedPlaneSettings.h"

#include "engine/core/Exceptions.h"
#include "engine/resources/Resources.h"

namespace Quorvanel::Common {

// The plane's constructor clones what these pointers refer to, so the asset keeps its own objects;
// radiusProfile serves as the scale function.
std::unique_ptr<CurvedPlane> CurvedPlaneSettings::BuildGeneric(const glm::mat4& matrix) {
    auto plane =
        std::make_unique<CurvedPlane>(_curve.get(), profile.get(), radiusProfile.get(), _nRow, _nColumn);
    plane->SetTransformMatrix(matrix);
    return plane;
}

std::shared_ptr<CurvedPlaneSettings> CurvedPlaneSettings::Load(const std::string& path) {
    const auto asset = Engine::Resources::Load<CurvedPlaneSettings>(path);
    if (!asset) {
        throw Engine::IOException("Curved plane settings " + path + " not found");
    }
    auto copy = std::make_shared<CurvedPlaneSettings>(*asset);
    // Keeps what follows the last slash. Without a slash, npos + 1 wraps to 0 and the whole path
    // is used.
    copy->SetName(path.substr(path.find_last_of('/') + 1));
    return copy;
}

// A missing key keeps the value the settings already hold.
void from_json(const nlohmann::json& json, CurvedPlaneSettings& settings) {
    settings.ReadCommon(json);
    settings._nRow = json.value("_nRow", settings._nRow);
    settings._nColumn = json.value("_nColumn", settings._nColumn);
    settings._radius = json.value("_radius", settings._radius);
}

} // namespace Quorvanel::Common
