#pragma once

#include "engine/anim/IAnimatable.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIRect.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>

namespace Engine {

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class Canvas;

// The rectangle of a UI element inside its parent's: anchors, pivot, anchored position and size
// delta, with the object's transform scale and z rotation. "World" coordinates of the UI are screen
// pixels with the origin at the bottom left and y up.
class RectTransform : public Component, public IAnimatable {
public:
    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v) { anchorMin_ = v; }
    void SetAnchorMax(glm::vec2 v) { anchorMax_ = v; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(glm::vec2 v) { pivot_ = v; }
    void SetAnchoredPosition(glm::vec2 v) { anchoredPosition_ = v; }
    void SetSizeDelta(glm::vec2 v) { sizeDelta_ = v; }
    // Anchors at the parent's corners with no offsets: the element fills its parent.
    void Stretch(glm::vec2 offsetMin = {0, 0}, glm::vec2 offsetMax = {0, 0});

    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);

    // The rectangle in local coordinates (the pivot at 0, 0).
    UIRect Rect() const;
    glm::vec2 Size() const { return Rect().size(); }
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    RectTransform* ParentRect() const;
    // The nearest canvas at or above this element.
    Canvas* GetCanvas() const;

    glm::vec2 LocalPivotPosition() const; // the pivot in the parent's local coordinates
    float LocalRotationZ() const;         // degrees
    glm::vec2 LocalScale2() const;
    glm::mat3 LocalMatrix() const;
    glm::mat3 LocalToWorldMatrix() const;
    glm::mat3 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    glm::vec2 TransformPoint(glm::vec2 local) const;
    glm::vec2 InverseTransformPoint(glm::vec2 world) const;
    // The pivot's world position; setting it moves the anchored position.
    glm::vec2 Position() const { return TransformPoint({0, 0}); }
    void SetPosition(glm::vec2 world);
    // Bottom left, top left, top right, bottom right, in screen pixels.
    std::array<glm::vec2, 4> GetWorldCorners() const;
    // The axis-aligned screen rectangle around the world corners.
    UIRect WorldRect() const;

    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                   glm::vec2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint);

    // While the UI pass collects the frame (nothing moves then), rectangles and matrices are
    // computed once per element.
    static void BeginCachedPass() {
        ++passId_;
        caching_ = true;
    }
    static void EndCachedPass() { caching_ = false; }

    // Raised by the UI pass when the rectangle's size changed since the previous pass.
    EventSource<>& DimensionsChanged() { return dimensionsChanged_; }
    void NotifyIfDimensionsChanged();

    bool SetAnimatedProperty(std::string_view property, float value) override;
    bool TryGetAnimatedProperty(std::string_view property, float& value) const override;

private:
    Event<> dimensionsChanged_;
    glm::vec2 ParentSize() const;
    UIRect ComputeRect() const;

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 anchoredPosition_{0.0f, 0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    glm::vec2 lastSize_{-1.0f, -1.0f};
    mutable std::uint64_t rectPass_ = 0;
    mutable UIRect cachedRect_;
    mutable std::uint64_t matrixPass_ = 0;
    mutable glm::mat3 cachedMatrix_{1.0f};
    static inline std::uint64_t passId_ = 0;
    static inline bool caching_ = false;
};

} // namespace Engine
