#pragma once

#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

class Canvas;
class SceneObject;

// One drawn graphic of the current UI frame, in drawing order.
struct UIFrameItem {
    Graphic* graphic = nullptr;
    DrawContext context;
    bool visible = true;        // false for a mask's hidden graphic
    bool blocksRaycasts = true; // canvas groups
    bool interactable = true;   // canvas groups
    bool raycastable = true;    // its canvas is enabled and has an enabled raycaster
    UIRect localRect;           // the graphic's rectangle, for a quick hit pre-test
};

// The UI pass, run once per frame after LateUpdate (and on demand before hit tests): layout of
// every root canvas, the rectangles' world matrices, and the list of graphics in drawing order
// (canvases by sorting layer and order, then depth first in sibling order). Hit tests walk that
// list from the front.
class UISystem {
public:
    static void Refresh();
    // Refreshes unless the pass already ran in this frame (input events of one frame share it).
    static void EnsureFresh();
    // Makes sure the frame's pass runs after every LateUpdate from now on.
    static void EnsureHooked();

    static const std::vector<UIFrameItem>& Items() { return items_; }
    // Every hit-testable graphic under the point, the front-most first.
    static std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint);
    static Graphic* Raycast(glm::vec2 screenPoint);
    // Whether the element lies under no interactable-blocking canvas group.
    static bool IsInteractableInHierarchy(const SceneObject& object);

    // Refreshes and appends the draw commands of the whole UI.
    static void BuildDrawList(DrawList& list);

    static std::vector<Canvas*> RootCanvases();

private:
    static inline std::vector<UIFrameItem> items_;
    static inline std::int64_t refreshedFrame_ = -1;
};

} // namespace Engine
