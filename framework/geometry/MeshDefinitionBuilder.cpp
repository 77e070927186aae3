/*
 * Replaces a shape in the scene when its settings or placement change. Notifications and the
 * placement check only set isDirty, and Rebuild, called from Start and each Update, does the work,
 * so several changes between two updates cost one build.
 */
#include "framework/geometry/MeshDefinitionBuilder.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"

namespace Quorvanel::Common {

void MeshDefinitionBuilder::Start() {
    if (!settings) {
        throw Engine::InvalidOperationException(
            "MeshDefinitionBuilder has no settings. Action: assign a settings asset");
    }
    // Keeps the asset behind the subscription alive even if settings is pointed at another one
    // later.
    subscribedTo_ = settings;
    subscription_ = settings->OnChanged().Subscribe(
        [this](AMeshDefinitionSettings& sender) { Settings_OnChanged(sender); });
    // The placement the start build is made at, so an unmoved builder does not build again.
    lastTransform = Transform().WorldToLocalMatrix();
    Rebuild();
}

void MeshDefinitionBuilder::Update() {
    const glm::mat4 current = Transform().WorldToLocalMatrix();
    if (current != lastTransform) {
        isDirty = true;
    }
    lastTransform = current;
    Rebuild();
}

void MeshDefinitionBuilder::Settings_OnChanged(AMeshDefinitionSettings& /*sender*/) { isDirty = true; }

void MeshDefinitionBuilder::Rebuild() {
    if (!isDirty || !settings) {
        return;
    }
    // There may be no previous root, as on the first build, so the pointer is checked.
    if (auto* previous = last.Get()) {
        Engine::SceneObject::Destroy(previous);
    }
    auto* root = Engine::SceneObject::Create(settings->Name());
    last = root;
    Engine::Transform* shape = settings->BuildTransform(Transform().LocalToWorldMatrix());
    shape->Owner().SetParent(root, true);
    shape->Owner().SetName("gfx");
    // Cleared last, so a build that throws is tried again on the next Update.
    isDirty = false;
}

} // namespace Quorvanel::Common
