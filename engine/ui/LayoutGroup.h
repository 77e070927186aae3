/*
 * Declares the layout groups, which act both as elements that report sizes and as controllers that
 * place children. The base class holds the child list and the totals per axis; derived classes
 * fill the totals in their calculation methods and read them back when placing. The row and column
 * classes differ only in the direction flag they pass to shared code, while the grid has its own
 * arithmetic. LayoutRebuilder calls the methods in the order the stored state needs.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutElementInterfaces.h"
#include "engine/ui/TextLayout.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

class RectTransform;

// Padding in layout units; the two sums are what the groups subtract from their own size to get
// the inner space.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// Base of the layout groups: places the active children (that do not ignore layout) inside the
// padded rectangle, and reports the sizes that placement needs.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }

    // An override must call this version before using RectChildren, as all the derived groups here
    // do; otherwise it works on the list of the previous layout.
    void CalculateLayoutInputHorizontal() override;
    void Awake() override;
    void OnDestroy() override;

protected:
    RectTransform& Rect() const;
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    float GetAlignmentOnAxis(int axis) const;
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Without a size the child keeps its own. The fourth argument is then the scale, so a call
    // that means to pass a size must also pass a scale to reach the other overload.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor = 1.0f);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor);

private:
    // Plain pointers without ownership, replaced at the start of each horizontal calculation.
    std::vector<RectTransform*> rectChildren_;
    // In the totals, index 0 is horizontal and 1 is vertical; minimum and preferred include the
    // padding.
    glm::vec2 totalMin_{0.0f};
    glm::vec2 totalPreferred_{0.0f};
    glm::vec2 totalFlexible_{0.0f};
};

// Lines its children up along one axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    // Forced expansion makes children share spare space even when they report no flexible size.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    // When off, the group only positions the children on that axis and their own size is used.
    bool childControlWidth = true;
    bool childControlHeight = true;
    // When on, the child's local scale counts in the space it takes up, though the size written to
    // it stays unscaled.
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

// Axis 0 is the line direction here and axis 1 runs across; the flag false marks a row.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

// The same calls with the flag true, so axis 1 becomes the line direction and axis 0 runs across.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Cells of one size in rows and columns.
class GridLayoutGroup : public LayoutGroup {
public:
    // The order matters: placement derives right and lower from the numeric value.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    // Used as columns or rows according to the constraint, and ignored when that is Flexible.
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
};

} // namespace Engine
