#pragma once

#include "engine/core/Event.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/scene/Transform.h"
#include "framework/geometry/MeshDefinition.h"

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace Quorvanel::Common {

// A settings asset that describes one procedural shape (its parameters, material, flat shading and
// an optional outline shell) and builds it into the scene. Assets are JSON files under
// assets/Resources, loaded by resource path; each load hands out its own copy, named after the
// file. Raises OnChanged when its values are edited while the application is playing.
class AMeshDefinitionSettings {
public:
    virtual ~AMeshDefinitionSettings() = default;

    std::unique_ptr<MeshDefinition> Build() { return Build(glm::mat4(1.0F)); }
    // Throws Engine::NotImplementedException on a class without a shape.
    virtual std::unique_ptr<MeshDefinition> Build(const glm::mat4& matrix);
    // Builds the shape with the matrix baked in and puts it into the scene as an object named like
    // the asset (with an "outline" child when asked); returns that object's transform.
    virtual Engine::Transform* BuildTransform(const glm::mat4& matrix);
    // An empty hook for editor tooling.
    virtual void DrawInspector(const glm::mat4& /*matrix*/) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Engine::EventSource<AMeshDefinitionSettings&>& OnChanged() { return onChanged_; }

    std::shared_ptr<const Engine::Material> material;
    bool hardenEdge = true;
    bool hasOutline = false;
    bool useUInt32ForTriangles = false;
    glm::vec4 outlineColor{0.0F, 0.0F, 0.0F, 1.0F};
    std::shared_ptr<const Engine::Material> outlineMaterial;
    float outlineThickness = 1.0F;

protected:
    Engine::Transform* BuildTransform(MeshDefinition& definition,
                                      const std::shared_ptr<const Engine::Material>& mat,
                                      const std::string& objectName);
    void EmitOnChanged();
    // The editor's validation hook: notifies only while the application is playing.
    virtual void OnValidate();
    static void ScaleAround(Engine::Transform& target, const glm::vec3& pivot, const glm::vec3& newScale);
    static Engine::MeshFilter* CreateMeshRenderer(const std::shared_ptr<const Engine::Material>& mat);
    // Reads the fields shared by every settings asset; missing ones keep their defaults.
    void ReadCommon(const nlohmann::json& json);

private:
    Engine::Event<AMeshDefinitionSettings&> onChanged_;
    std::string name_;
};

} // namespace Quorvanel::Common
