/*
 * Finds a canvas's place among its ancestors and keeps the shared list of sorting layer names.
 * Root and scale are found by walking the parents on each call, so moving an object in the
 * hierarchy leaves nothing stale.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

std::vector<std::string>& SortingLayers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}

} // namespace

bool Canvas::IsRootCanvas() const {
    for (SceneObject* parent = Owner().Parent(); parent; parent = parent->Parent()) {
        if (parent->GetComponent<Canvas>())
            return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (SceneObject* parent = Owner().Parent(); parent; parent = parent->Parent()) {
        if (auto* canvas = parent->GetComponent<Canvas>())
            root = canvas;
    }
    return root;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = this;
    for (SceneObject* parent = Owner().Parent(); parent; parent = parent->Parent()) {
        if (auto* canvas = parent->GetComponent<Canvas>())
            root = canvas;
    }
    // Only the outermost canvas's scaler counts; one on a nested canvas has no effect.
    if (auto* scaler = root->Owner().GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        return scaler->ScaleFactor();
    return 1.0f;
}

void Canvas::Awake() { UISystem::EnsureHooked(); }

int Canvas::SortingLayerIndex(const std::string& name) {
    const auto& layers = SortingLayers();
    auto it = std::find(layers.begin(), layers.end(), name);
    // An unknown name gets index 0, the same as the first layer.
    return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
}

void Canvas::SetSortingLayers(std::vector<std::string> names) {
    if (names.empty())
        names.push_back("Default");
    SortingLayers() = std::move(names);
}

} // namespace Engine
