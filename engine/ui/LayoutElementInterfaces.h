#pragma once

namespace Engine {

// What an element reports to the layout: minimum, preferred and flexible sizes (negative: no say).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return 0.0f; }
    virtual float PreferredWidth() const { return 0.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return 0.0f; }
    virtual float PreferredHeight() const { return 0.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    virtual int LayoutPriority() const { return 0; }
};

// Sets rectangles: its own (fitters) or its children's (layout groups).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Self controllers (fitters) run before the groups of the same object.
    virtual bool IsSelfController() const { return false; }
};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

} // namespace Engine
