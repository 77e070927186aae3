#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Unmask.h"

#include <vector>

namespace Engine {
class RectTransform;
class SceneObject;
} // namespace Engine

namespace Quorvanel::Common {

// A full-screen darkening overlay with holes cut over the highlighted elements: touches inside a
// hole reach the element, touches elsewhere are blocked while something is highlighted.
class Highlighter : public Engine::Image {
public:
    // The corners' radius (the area's units) of a hole over an area that has no picture of its own.
    static constexpr float AREA_CORNER_RADIUS = 28.0f;

    void Awake() override;

    Engine::Unmask* Highlight(Engine::SceneObject* object);
    Engine::Unmask* Highlight(Engine::RectTransform* rect);
    void Unhighlight(Engine::SceneObject* object);
    void Unhighlight(Engine::RectTransform* rect);
    void UnhighlightAll();
    std::vector<Engine::Unmask*> GetHoles() const;

    bool Raycast(glm::vec2 screenPoint) const override;

private:
    bool CheckUIElement(Engine::SceneObject* object) const;
    Engine::Unmask* FindHole(Engine::RectTransform* rect) const;
    void SetVisible(bool visible);
};

} // namespace Quorvanel::Common
