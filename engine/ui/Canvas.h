#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// A drawing surface of the UI: a root canvas covers the screen (scaled by its CanvasScaler); a
// nested canvas with override sorting draws in its own place in the sorting order. Disabled, it
// draws and catches nothing.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Camera* worldCamera = nullptr;
    bool overrideSorting = false;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The root canvas's scaler factor (1 without a scaler).
    float ScaleFactor() const;
    // Sorting layers known to the UI, in drawing order ("Default" first).
    static int SortingLayerIndex(const std::string& name);
    static void SetSortingLayers(std::vector<std::string> names);

    void Awake() override;
};

} // namespace Engine
