/*
 * Turns anchors, pivot, anchored position and size delta into rectangles and matrices. Sizes flow
 * down from the parent: the rectangle is a share of the parent's size plus the size delta, placed
 * around the pivot, while the matrix chain multiplies each local matrix onto the parent's until
 * screen pixels are reached. An element without a parent rectangle measures itself against the
 * screen, and a canvas in that place also brings in its scale factor. During a cached pass both
 * results are kept per element, so setters called in the middle of a pass take effect in results
 * only afterwards.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Engine {
namespace {

// glm matrices are stored by column, so m[2] is the third column, which holds the translation.
glm::mat3 Translate(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// Scales first, then rotates counterclockwise: each column is a rotated axis times its own scale.
// At 90 degrees with scale (2, 1) the point (1, 0) goes to (0, 2).
glm::mat3 RotateScale(float degrees, glm::vec2 scale) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    return m;
}

} // namespace

// The two offset setters can run in either order, since each keeps the opposite corner in place.
// Offsets (10, 10) and (-10, -10) leave a size delta of -20, so the element is 20 smaller than its
// parent on each axis.
void RectTransform::Stretch(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    SetOffsetMin(offsetMin);
    SetOffsetMax(offsetMax);
}

// Distance of the lower left corner from the lower left anchor; OffsetMax is the same for the
// upper right pair.
glm::vec2 RectTransform::OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::OffsetMax() const {
    return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

// Moves the lower left corner and leaves OffsetMax unchanged. With pivot 0.5, position 0 and size
// delta 100 the offset is -50; setting -30 gives a delta of 20, a size delta of 80 and a position
// of 10, so the upper offset is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(glm::vec2 value) {
    const glm::vec2 delta = value - OffsetMin();
    sizeDelta_ -= delta;
    anchoredPosition_ += delta * (glm::vec2(1.0f) - pivot_);
}

// The mirror case: growth goes to the upper right, and the pivot's share of it moves the position
// so that OffsetMin stays.
void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 delta = value - OffsetMax();
    sizeDelta_ += delta;
    anchoredPosition_ += delta * pivot_;
}

// Looks at the direct parent only. A parent object without a RectTransform gives null, and the
// element is then treated as a root.
RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = Owner().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    for (SceneObject* object = &Owner(); object; object = object->Parent()) {
        if (auto* canvas = object->GetComponent<Canvas>())
            return canvas;
    }
    return nullptr;
}

glm::vec2 RectTransform::ParentSize() const {
    if (const RectTransform* parent = ParentRect())
        return parent->Size();
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

UIRect RectTransform::Rect() const {
    // Pass ids start at 0 and are raised before caching begins, so a fresh element never matches
    // by accident.
    if (caching_ && rectPass_ == passId_)
        return cachedRect_;
    UIRect result = ComputeRect();
    if (caching_) {
        cachedRect_ = result;
        rectPass_ = passId_;
    }
    return result;
}

// For a root canvas the anchors and size delta are ignored. A screen 1920 wide at scale 2 gives
// 960 units, from -480 to 480; LocalMatrix multiplies by the same scale, which brings it back to
// 1920 pixels.
UIRect RectTransform::ComputeRect() const {
    if (!ParentRect()) {
        if (auto* canvas = Owner().GetComponent<Canvas>()) {
            // a root canvas covers the screen, in its scaled units
            const float scale = canvas->ScaleFactor();
            const glm::vec2 size = glm::vec2(Screen::Width(), Screen::Height()) / scale;
            return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        }
    }
    // With a parent 400 wide, anchors 0 to 1 and a size delta of -20, the width is 380, and a
    // pivot of 0.5 puts xMin at -190.
    const glm::vec2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    const glm::vec2 parent = ParentSize();
    sizeDelta_[i] = size - parent[i] * (anchorMax_[i] - anchorMin_[i]);
}

// Collapses both anchors of the axis onto the chosen edge, so later changes of the parent's size
// no longer change this size. The other axis is untouched.
void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // The inset points inwards, hence the minus at the right and top. Right edge, inset 10, size
    // 100, pivot 0.5 gives -60, and the element's right side ends at -60 + 50 = -10 from the
    // parent's.
    anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
}

glm::vec2 RectTransform::LocalPivotPosition() const {
    const RectTransform* parent = ParentRect();
    if (!parent) {
        // A root canvas is centred on the screen whatever its anchored position is.
        if (Owner().GetComponent<Canvas>())
            return glm::vec2(Screen::Width(), Screen::Height()) * 0.5f;
        const glm::vec2 screen(Screen::Width(), Screen::Height());
        const glm::vec2 anchorSize = screen * (anchorMax_ - anchorMin_);
        return screen * anchorMin_ + anchorSize * pivot_ + anchoredPosition_;
    }
    const UIRect parentRect = parent->Rect();
    const glm::vec2 parentSize = parentRect.size();
    const glm::vec2 anchorSize = parentSize * (anchorMax_ - anchorMin_);
    // Starts from the parent's minimum corner because the parent's local origin is its pivot, not
    // its corner. The screen case above needs no such term, as the screen's origin is its bottom
    // left.
    return parentRect.min() + parentSize * anchorMin_ + anchorSize * pivot_ + anchoredPosition_;
}

float RectTransform::LocalRotationZ() const {
    const auto& transform = Owner().Transform();
    const glm::quat& q = transform.LocalRotation();
    // Skips the Euler conversion for unrotated elements.
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f)
        return 0.0f;
    return transform.LocalEulerAngles().z;
}

glm::vec2 RectTransform::LocalScale2() const {
    const glm::vec3 s = Owner().Transform().LocalScale();
    return {s.x, s.y};
}

glm::mat3 RectTransform::LocalMatrix() const {
    glm::vec2 scale = LocalScale2();
    // A root canvas takes its scale from the canvas and not from its transform, matching the
    // division in ComputeRect.
    if (!ParentRect()) {
        if (auto* canvas = Owner().GetComponent<Canvas>())
            scale = glm::vec2(canvas->ScaleFactor());
    }
    return Translate(LocalPivotPosition()) * RotateScale(LocalRotationZ(), scale);
}

// Recurses up to the root. In a cached pass the parents store their matrices on the way, so
// siblings share that work.
glm::mat3 RectTransform::LocalToWorldMatrix() const {
    if (caching_ && matrixPass_ == passId_)
        return cachedMatrix_;
    const RectTransform* parent = ParentRect();
    const glm::mat3 m = parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
    if (caching_) {
        cachedMatrix_ = m;
        matrixPass_ = passId_;
    }
    return m;
}

glm::vec2 RectTransform::TransformPoint(glm::vec2 local) const {
    return glm::vec2(LocalToWorldMatrix() * glm::vec3(local, 1.0f));
}

glm::vec2 RectTransform::InverseTransformPoint(glm::vec2 world) const {
    return glm::vec2(WorldToLocalMatrix() * glm::vec3(world, 1.0f));
}

// Converts both points into the parent's space and adds their difference, so the anchors and the
// pivot need not be known here. The parent's matrix must be invertible.
void RectTransform::SetPosition(glm::vec2 world) {
    const glm::vec2 current = Position();
    const RectTransform* parent = ParentRect();
    const glm::mat3 parentToWorld = parent ? parent->LocalToWorldMatrix() : glm::mat3(1.0f);
    const glm::mat3 worldToParent = glm::inverse(parentToWorld);
    const glm::vec2 delta = glm::vec2(worldToParent * glm::vec3(world, 1.0f)) -
                            glm::vec2(worldToParent * glm::vec3(current, 1.0f));
    anchoredPosition_ += delta;
}

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const {
    const UIRect r = Rect();
    const glm::mat3 m = LocalToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec2(m * glm::vec3(x, y, 1.0f)); };
    return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

// For a rotated element this is larger than the element: a 100 by 100 square turned by 45 degrees
// gives about 141 by 141.
UIRect RectTransform::WorldRect() const {
    const auto corners = GetWorldCorners();
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const auto& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return UIRect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                       glm::vec2& local) {
    const glm::mat3 m = rect.LocalToWorldMatrix();
    // An element or ancestor scaled to zero on an axis has no inverse; local is left unwritten
    // then.
    if (std::abs(glm::determinant(m)) < 1e-12f)
        return false;
    local = glm::vec2(glm::inverse(m) * glm::vec3(screenPoint, 1.0f));
    return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint) {
    glm::vec2 local;
    // The order matters: local has a value only after the conversion succeeded.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.Rect().Contains(local);
}

void RectTransform::NotifyIfDimensionsChanged() {
    const glm::vec2 size = Size();
    if (size == lastSize_)
        return;
    // lastSize_ starts at -1, so the first call only records the size and raises nothing.
    const bool first = lastSize_.x < 0.0f;
    // Stored before the event, so a handler that gets back here compares with the new size and
    // does not raise it again.
    lastSize_ = size;
    if (!first)
        dimensionsChanged_.Invoke();
}

// A name is a field name, one separator character and x or y, for example sizeDelta.y. Values go
// straight into the field; a size change is reported at the next NotifyIfDimensionsChanged.
// Unknown names return false and change nothing.
bool RectTransform::SetAnimatedProperty(std::string_view property, float value) {
    auto axis = [&](std::string_view prefix) -> int {
        // The length must match exactly, so longer names that merely begin with the prefix are
        // refused.
        if (property.size() != prefix.size() + 2 || property.substr(0, prefix.size()) != prefix)
            return -1;
        return property.back() == 'x' ? 0 : (property.back() == 'y' ? 1 : -1);
    };
    if (int a = axis("anchoredPosition"); a >= 0) {
        anchoredPosition_[a] = value;
        return true;
    }
    if (int a = axis("sizeDelta"); a >= 0) {
        sizeDelta_[a] = value;
        return true;
    }
    if (int a = axis("anchorMin"); a >= 0) {
        anchorMin_[a] = value;
        return true;
    }
    if (int a = axis("anchorMax"); a >= 0) {
        anchorMax_[a] = value;
        return true;
    }
    if (int a = axis("pivot"); a >= 0) {
        pivot_[a] = value;
        return true;
    }
    return false;
}

// Accepts the same names as SetAnimatedProperty, and the two lists must stay in step. value is
// untouched when the result is false.
bool RectTransform::TryGetAnimatedProperty(std::string_view property, float& value) const {
    auto axis = [&](std::string_view prefix) -> int {
        if (property.size() != prefix.size() + 2 || property.substr(0, prefix.size()) != prefix)
            return -1;
        return property.back() == 'x' ? 0 : (property.back() == 'y' ? 1 : -1);
    };
    if (int a = axis("anchoredPosition"); a >= 0) {
        value = anchoredPosition_[a];
        return true;
    }
    if (int a = axis("sizeDelta"); a >= 0) {
        value = sizeDelta_[a];
        return true;
    }
    if (int a = axis("anchorMin"); a >= 0) {
        value = anchorMin_[a];
        return true;
    }
    if (int a = axis("anchorMax"); a >= 0) {
        value = anchorMax_[a];
        return true;
    }
    if (int a = axis("pivot"); a >= 0) {
        value = pivot_[a];
        return true;
    }
    return false;
}

} // namespace Engine
