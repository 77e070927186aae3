#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElementInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

void CalculateInputs(SceneObject& object, int axis) {
    if (!object.ActiveSelf() || object.IsDestroying()) return;
    const size_t count = object.ChildCount();
    for (size_t i = 0; i < count; ++i)
        if (SceneObject* child = object.GetChild(i)) CalculateInputs(*child, axis);
    for (Component* component : object.Components()) {
        if (!component->Enabled()) continue;
        if (auto* element = dynamic_cast<ILayoutElement*>(component)) {
            if (axis == 0) element->CalculateLayoutInputHorizontal();
            else element->CalculateLayoutInputVertical();
        }
    }
}

void SetLayout(SceneObject& object, int axis) {
    if (!object.ActiveSelf() || object.IsDestroying()) return;
    const auto components = object.Components();
    for (int pass = 0; pass < 2; ++pass) {
        for (Component* component : components) {
            if (!component->Enabled()) continue;
            auto* controller = dynamic_cast<ILayoutController*>(component);
            if (!controller || controller->IsSelfController() != (pass == 0)) continue;
            if (axis == 0) controller->SetLayoutHorizontal();
            else controller->SetLayoutVertical();
        }
    }
    const size_t count = object.ChildCount();
    for (size_t i = 0; i < count; ++i)
        if (SceneObject* child = object.GetChild(i)) SetLayout(*child, axis);
}

} // namespace

void LayoutRebuilder::RebuildTree(SceneObject& root) {
    if (controllers_.empty()) return;
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        SetLayout(root, axis);
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { RebuildTree(rect.Owner()); }

} // namespace Engine
