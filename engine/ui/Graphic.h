#pragma once

#include "engine/anim/IAnimatable.h"
#include "engine/scene/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UIRect.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace Engine {

class RectTransform;
class Canvas;

// Where a graphic draws in this frame: its transform, the alpha of its canvas groups and the clip.
struct DrawContext {
    glm::mat3 localToWorld{1.0f};
    float alpha = 1.0f;
    std::optional<UIRect> clip;
    float scale = 1.0f; // canvas scale factor: UI units to screen pixels
    DrawList* list = nullptr;
};

// A component that hits a custom test on top of the rectangle (a raycast filter).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint) const = 0;
};

// Base of everything the UI draws: colour, hit-target flag, the rectangle of its RectTransform.
class Graphic : public Component, public IAnimatable {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    bool maskable = true;
    // Extra alpha applied by transitions (button tints) and effects.
    Color tint = Color::White();

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;
    void SetAlpha(float alpha) { color.a = alpha; }
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // Marks the generated geometry as stale (custom meshes rebuild it).
    virtual void SetVerticesDirty() {}
    virtual void SetAllDirty() { SetVerticesDirty(); }

    // The hit test under a screen point: inside the rectangle and accepted by the raycast filters
    // of the object. Overridden by graphics with holes (Highlighter).
    virtual bool Raycast(glm::vec2 screenPoint) const;
    // Appends the graphic's draw commands.
    virtual void Draw(const DrawContext& context) const = 0;

    bool SetAnimatedProperty(std::string_view property, float value) override;
    bool TryGetAnimatedProperty(std::string_view property, float& value) const override;

protected:
    Color EffectiveColor(const DrawContext& context) const;
    void AddQuad(const DrawContext& context, const UIRect& localRect, const Color& color, float radius,
                 const SpritePtr& sprite, UIRect uv = {0, 0, 1, 1},
                 std::vector<GradientStop> gradient = {}) const;
    // The stops of the enabled gradient effect on the object (UIGradient) over `part`, a piece of the
    // graphic's rectangle `whole` (its times run over the whole); empty without an enabled effect.
    std::vector<GradientStop> GradientOver(const UIRect& whole, const UIRect& part) const;
    void AddMesh(const DrawContext& context, MeshCommand mesh) const;
};

// A graphic that masks clip (all graphics here are maskable; kept for the engine's type names).
class MaskableGraphic : public Graphic {};

} // namespace Engine
