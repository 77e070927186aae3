#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "framework/geometry/AMeshDefinitionSettings.h"

#include <glm/glm.hpp>

#include <memory>

namespace Quorvanel::Common {

// Keeps a scene object built from its settings asset up to date: the shape is rebuilt, baked in
// world space under a root object named like the asset (its mesh object named "gfx"), at start,
// after the asset's change notifications and on the frame after the component's world placement
// changed. A builder without an asset throws Engine::InvalidOperationException when it starts.
class MeshDefinitionBuilder : public Engine::Component {
public:
    std::shared_ptr<AMeshDefinitionSettings> settings;

    // The root object of the last build, or none.
    Engine::SceneObject* Last() const { return last.Get(); }
    // The editor's validation hook.
    void OnValidate() { isDirty = true; }

    void Start() override;
    void Update() override;

protected:
    void Rebuild();

private:
    void Settings_OnChanged(AMeshDefinitionSettings& sender);

    Engine::WeakRef<Engine::SceneObject> last;
    glm::mat4 lastTransform{0.0F};
    bool isDirty = true;
    std::shared_ptr<AMeshDefinitionSettings> subscribedTo_;
    Engine::Subscription subscription_;
};

} // namespace Quorvanel::Common
