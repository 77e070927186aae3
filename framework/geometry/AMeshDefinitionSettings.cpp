/*
 * Turns a shape definition into scene objects: a main mesh and, on request, an outline made from a
 * reversed, single-coloured copy enlarged about the centre of the mesh. The public BuildTransform
 * obtains the definition from the virtual Build and passes it to the protected overload, which
 * creates, names and links the objects. The settings that steer this come from ReadCommon, and
 * listeners hear of edits through the change event.
 */
#include "framework/geometry/AMeshDefinitionSettings.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/geometry/MeshTools.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Common {

namespace {

// A missing key and a value that is not a string, null included, both give the fallback. Each
// string creates a new Material, so two settings that name the same one do not share an object.
std::shared_ptr<const Engine::Material> ReadMaterial(const nlohmann::json& json, const char* key,
                                                     std::shared_ptr<const Engine::Material> fallback) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) {
        return fallback;
    }
    return std::make_shared<const Engine::Material>(it->get<std::string>());
}

} // namespace

std::unique_ptr<MeshDefinition> AMeshDefinitionSettings::Build(const glm::mat4& /*matrix*/) {
    throw Engine::NotImplementedException("This settings asset describes no shape");
}

Engine::Transform* AMeshDefinitionSettings::BuildTransform(const glm::mat4& matrix) {
    auto definition = Build(matrix);
    return BuildTransform(*definition, material, name_);
}

Engine::Transform* AMeshDefinitionSettings::BuildTransform(MeshDefinition& definition,
                                                           const std::shared_ptr<const Engine::Material>& mat,
                                                           const std::string& objectName) {
    Engine::MeshFilter* outline = nullptr;
    if (hasOutline) {
        // Cloned before HardenEdge runs on the definition below, so the outline is built from the
        // shape as it was passed in.
        MeshDefinition shell = definition.Clone();
        MeshTools::Reverse(shell);
        shell.SetColor(outlineColor);
        outline = CreateMeshRenderer(outlineMaterial);
        outline->SetSharedMesh(
            std::make_shared<Engine::Mesh>(shell.GenerateMesh(useUInt32ForTriangles, false)));
        outline->Owner().SetName("outline");
    }
    if (hardenEdge) {
        // Works on the caller's definition and not on a copy, so the caller's object is no longer
        // the one it passed in.
        MeshTools::HardenEdge(definition);
    }
    Engine::MeshFilter* main = CreateMeshRenderer(mat);
    auto mesh = std::make_shared<Engine::Mesh>(definition.GenerateMesh(useUInt32ForTriangles, true));
    main->SetSharedMesh(mesh);
    main->Owner().SetName(objectName);
    if (outline != nullptr) {
        // Parented before scaling, because ScaleAround sets local values, which are relative to
        // the main object from here on.
        outline->Owner().SetParent(&main->Owner(), true);
        const Engine::Bounds& bounds = mesh->GetBounds();
        const float diagonal = glm::distance(bounds.Min(), bounds.Max());
        // The thickness becomes a scale factor relative to the size of the mesh. With thickness 1
        // and diagonal 10 the ratio is 1.1, so a corner 5 units from the centre moves to 5.5.
        const float ratio = outlineThickness / diagonal + 1.0F;
        ScaleAround(outline->Owner().Transform(), bounds.center, glm::vec3(ratio));
    }
    return &main->Owner().Transform();
}

void AMeshDefinitionSettings::EmitOnChanged() {
    if (!onChanged_.Empty()) {
        onChanged_.Invoke(*this);
    }
}

void AMeshDefinitionSettings::OnValidate() {
    if (Engine::Application::Instance().IsPlaying()) {
        EmitOnChanged();
    }
}

// Scales while the pivot stays in place. The offset from the pivot grows by the ratio of the x
// scales alone, so uniform scales are expected. Going from scale 1 to 1.1 with pivot 2 and
// position 0 gives 2 + (0 - 2) * 1.1 = -0.2.
void AMeshDefinitionSettings::ScaleAround(Engine::Transform& target, const glm::vec3& pivot,
                                          const glm::vec3& newScale) {
    const glm::vec3 position = target.LocalPosition();
    // Read before SetLocalScale overwrites it.
    const float scale = target.LocalScale().x;
    target.SetLocalScale(newScale);
    target.SetLocalPosition(pivot + (position - pivot) * (newScale.x / scale));
}

Engine::MeshFilter* AMeshDefinitionSettings::CreateMeshRenderer(
    const std::shared_ptr<const Engine::Material>& mat) {
    // Created without a name or a mesh; the caller sets both through the returned filter.
    auto* object = Engine::SceneObject::Create("");
    auto* filter = object->AddComponent<Engine::MeshFilter>();
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->SetShadowCasting(Engine::ShadowCastingMode::Off);
    renderer->SetSharedMaterial(mat);
    return filter;
}

void AMeshDefinitionSettings::ReadCommon(const nlohmann::json& json) {
    material = ReadMaterial(json, "material", material);
    outlineMaterial = ReadMaterial(json, "outlineMaterial", outlineMaterial);
    // The current values act as defaults, so reading twice keeps whatever the second JSON omits.
    // Unlike the materials, a key of the wrong type throws here.
    hardenEdge = json.value("hardenEdge", hardenEdge);
    hasOutline = json.value("hasOutline", hasOutline);
    useUInt32ForTriangles = json.value("useUInt32ForTriangles", useUInt32ForTriangles);
    outlineThickness = json.value("outlineThickness", outlineThickness);
    if (const auto it = json.find("outlineColor"); it != json.end()) {
        const auto channels = it->get<std::vector<float>>();
        // Thrown before the colour is assigned, but the fields read above have already changed.
        if (channels.size() != 4) {
            throw Engine::FormatException("\"outlineColor\" needs four channels (r, g, b, a)");
        }
        outlineColor = glm::vec4(channels[0], channels[1], channels[2], channels[3]);
    }
}

} // namespace Quorvanel::Common
