/*
 * Measures and places the children of row, column and grid groups. A pass on the horizontal axis
 * first collects the children and stores total sizes, then sets x positions and widths; the
 * vertical pass reuses the same child list. The totals are both what a parent group reads and what
 * the group's own placement step uses to share out space. The calculation for an axis must
 * therefore run before the placement on that axis, and horizontal before vertical.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine {

void LayoutGroup::Awake() { LayoutRebuilder::Register(this); }
void LayoutGroup::OnDestroy() { LayoutRebuilder::Unregister(this); }

// Adds a RectTransform when the object has none, so callers get a valid reference, and a const
// call may change the object.
RectTransform& LayoutGroup::Rect() const {
    auto* rect = Owner().GetComponent<RectTransform>();
    return rect ? *rect : *Owner().AddComponent<RectTransform>();
}

// Rebuilds the child list from scratch, so children added, hidden or removed since the last layout
// are accounted for. The vertical calculation and both placement steps rely on this list and do
// not refresh it.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    const size_t count = Owner().ChildCount();
    for (size_t i = 0; i < count; ++i) {
        SceneObject* child = Owner().GetChild(i);
        if (!child || !child->ActiveSelf() || child->IsDestroying())
            continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect || LayoutUtility::IgnoresLayout(*rect))
            continue;
        rectChildren_.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

// Reads the anchor as a cell of a 3 by 3 table, row by row, and returns 0, 0.5 or 1. Value 5 is
// column 2 and row 1, which gives 1 horizontally and 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Finds where content starts, measured from the left or top edge. With width 200, padding 10 on
// both sides, content 100 and centre alignment, the surplus is 80 and the start is 10 + 40 = 50. A
// negative surplus is kept, so centred content that is too large sticks out equally beyond both
// padded edges.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    const float available = Rect().Size()[axis];
    const float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor) {
    glm::vec2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
    // Both anchors go to the left edge for x and to the top edge for y, because positions are
    // measured from there; the other axis keeps its anchors.
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchors(anchorMin, anchorMax);
    glm::vec2 position = child.AnchoredPosition();
    const float size = child.SizeDelta()[axis];
    // Converts an edge distance into a pivot position. Y grows upwards, so distances from the top
    // turn negative: pos 20, size 50 and pivot 0.5 give 45 on x and -45 on y.
    position[axis] = axis == 0 ? pos + size * child.Pivot()[axis] * scaleFactor
                               : -pos - size * (1.0f - child.Pivot()[axis]) * scaleFactor;
    child.SetAnchoredPosition(position);
}

// Works like the overload above but also writes the size, which must be known before the pivot
// offset can be computed.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size,
                                    float scaleFactor) {
    glm::vec2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchors(anchorMin, anchorMax);
    glm::vec2 sizeDelta = child.SizeDelta();
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    glm::vec2 position = child.AnchoredPosition();
    position[axis] = axis == 0 ? pos + size * child.Pivot()[axis] * scaleFactor
                               : -pos - size * (1.0f - child.Pivot()[axis]) * scaleFactor;
    child.SetAnchoredPosition(position);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled counts with its present size as both minimum and
    // preferred, so it neither shrinks nor grows unless expansion is forced.
    if (!controlSize) {
        min = child.SizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Gives a child at least one share of the spare space; a larger flexible size of its own is
    // kept.
    if (forceExpand)
        flexible = std::max(flexible, 1.0f);
}

// Adds the children up along the line direction and takes the largest across it. Two children of
// 30 and 40 with total padding 10 and spacing 5 need 85 along the line and 50 across.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    // True when the axis runs across the line: vertical for a row, horizontal for a column.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            const float scale = child->LocalScale2()[axis];
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds one spacing per child, but gaps lie only between children, so the last one is
    // taken off; an empty group added none.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred at or above minimum, so the division in SetChildrenAlongAxis has a positive
    // divisor whenever the two differ.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = Rect().Size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float innerSize = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
    // Copied because reversing the cached list would also flip the order for the following axis.
    std::vector<RectTransform*> children = RectChildren();
    if (reverseArrangement)
        std::reverse(children.begin(), children.end());

    if (alongOtherAxis) {
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? child->LocalScale2()[axis] : 1.0f;
            // Across the line a child without flexible size stops at its preferred size, while a
            // flexible one may fill the inner space. For size 200, inner size 180, minimum 20 and
            // preferred 60, the results are 60 and 180.
            const float required =
                std::clamp(innerSize, min, flexible > 0.0f ? size : std::max(min, preferred));
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required, scale);
            } else {
                // An uncontrolled child keeps its size and is aligned inside the slot computed for
                // it, which forced expansion can make larger than the child.
                const float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0.0f;
    // Space beyond the preferred total either moves the whole line by its alignment, when no child
    // is flexible, or is divided by flexible size. A surplus of 100 over a flexible total of 2
    // gives a child with flexible size 1 another 50.
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        if (GetTotalFlexibleSize(axis) == 0.0f)
            pos = GetStartOffset(
                axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding.Horizontal() : padding.Vertical()));
        else if (GetTotalFlexibleSize(axis) > 0.0f)
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Tells how far children grow from minimum towards preferred. With size 150, minimum total 100
    // and preferred total 200 it is 0.5, so a child with sizes 40 and 80 gets 60. Equal totals
    // skip the division by zero and leave it at 0.
    float minMaxLerp = 0.0f;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                       0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? child->LocalScale2()[axis] : 1.0f;
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell, scale);
        }
        // The step uses the scaled size because CalcAlongAxis scaled the totals in the same way.
        pos += childSize * scale + spacing;
    }
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must come first, because the column count below depends on the collected children.
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up to enough columns for all children: 5 children in 2 rows need 3. The small
        // subtraction keeps a rounding error in an exact quotient from adding a column.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(count / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else {
        // Without a constraint one column is the least, and the preferred count aims at a square:
        // 10 children give 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // One spacing is taken off since the last column has none after it. The flexible size of -1
    // means the grid has no say in it.
    SetLayoutInputForAxis(padding.Horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          padding.Horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x,
                          -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    int rows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        rows = static_cast<int>(std::ceil(count / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = constraintCount;
    } else {
        // The width is already final here, because horizontal placement runs before the vertical
        // calculation. One spacing is added as the last column needs none: width 350, cells of 100
        // and spacing 10 give floor(360 / 110) = 3 columns.
        const float width = Rect().Size().x;
        const int columns =
            std::max(1, static_cast<int>(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) /
                                                    (cellSize.x + spacing.x))));
        rows = static_cast<int>(std::ceil(count / static_cast<float>(columns)));
    }
    const float space = padding.Vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

// The horizontal call only sets anchors and sizes. Both coordinates are set in the vertical call,
// since the arrangement can depend on the final width and height together.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        for (RectTransform* child : children) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    const glm::vec2 size = Rect().Size();
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = std::max(1, constraintCount);
        cellsY = static_cast<int>(std::ceil(count / static_cast<float>(cellsX) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = std::max(1, constraintCount);
        cellsX = static_cast<int>(std::ceil(count / static_cast<float>(cellsY) - 0.001f));
    } else {
        // A step of zero or less cannot be divided by, so the count becomes unlimited and is cut
        // down to the number of children below.
        cellsX =
            cellSize.x + spacing.x <= 0.0f
                ? INT_MAX
                : std::max(1,
                           static_cast<int>(std::floor((size.x - padding.Horizontal() + spacing.x + 0.001f) /
                                                       (cellSize.x + spacing.x))));
        cellsY =
            cellSize.y + spacing.y <= 0.0f
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor((size.y - padding.Vertical() + spacing.y + 0.001f) /
                                                          (cellSize.y + spacing.y))));
    }
    // Splits the corner by its enum order: the remainder says right, the quotient says lower.
    // LowerLeft is 2 and gives 0 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Counts only the columns and rows that are really occupied, so alignment works on the
        // visible block: 3 children in a grid with room for 4 across use 3 columns and 1 row.
        actualX = std::clamp(cellsX, 1, std::max(1, count));
        actualY = std::clamp(
            cellsY, 1, std::max(1, static_cast<int>(std::ceil(count / static_cast<float>(perMainAxis)))));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, count));
        actualX = std::clamp(
            cellsX, 1, std::max(1, static_cast<int>(std::ceil(count / static_cast<float>(perMainAxis)))));
    }
    const glm::vec2 required(actualX * cellSize.x + (actualX - 1) * spacing.x,
                             actualY * cellSize.y + (actualY - 1) * spacing.y);
    const glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int x = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors the index within the occupied cells; with 2 columns, child 3 of a horizontal
        // fill lies in column 1 and moves to column 0 for a right-hand corner.
        if (cornerX == 1)
            x = actualX - 1 - x;
        if (cornerY == 1)
            y = actualY - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x, 1.0f);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y, 1.0f);
    }
}

} // namespace Engine
