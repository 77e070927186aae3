/*
 * Declares a component that receives pointer drags and wheel events and also runs once per frame.
 * Velocity, the drag flag and the drag start values are members, so they outlast a single event
 * and are still there when the per-frame update runs. Content and viewport are weak references:
 * the scroll view keeps neither alive, and either can be absent at any call.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIRect.h"

#include <glm/glm.hpp>

namespace Engine {

// A forward declaration is enough because the header holds only pointers and weak references to
// it.
class RectTransform;

// A scroll view: the content moves inside the viewport by dragging, the wheel or code, with
// elastic or clamped edges and inertia.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    // Handed out as EventSource, while the Event itself stays private to this class.
    EventSource<glm::vec2>& OnValueChanged() { return onValueChanged_; }

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

    glm::vec2 Velocity() const { return velocity_; }
    // Replaces both components at once, with no check here against the horizontal and vertical
    // switches.
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    // Clears the velocity alone; a drag in progress keeps its flag and start values.
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool IsDragging() const { return dragging_; }

    // 0 at the left / bottom, 1 at the right / top.
    glm::vec2 NormalizedPosition() const {
        // No normalized position is stored: both axes are asked for again at each call.
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(glm::vec2 v);
    // Axis 0 is x and axis 1 is y, the component order of glm::vec2, so one helper serves both
    // directions.
    float HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    float VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

    // Advances the elastic return and inertia by deltaSeconds (LateUpdate passes the frame time).
    void Step(float deltaSeconds);

private:
    Event<glm::vec2> onValueChanged_;
    // Two opposite corners; a default one has size zero. Corners (10, 20) and (110, 70) give a
    // size of (100, 50).
    struct Bounds {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 Size() const { return max - min; }
    };

    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float value, int axis);
    void SetContentAnchoredPosition(glm::vec2 position);

    WeakRef<RectTransform> content_;
    WeakRef<RectTransform> viewport_;
    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    glm::vec2 pointerStartLocal_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    bool hasPrevious_ = false;
};

} // namespace Engine
