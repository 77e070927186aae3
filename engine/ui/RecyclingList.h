#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <functional>
#include <vector>

namespace Engine {

class RectTransform;
class SceneObject;
class ScrollRect;

// A vertical list over many items where only the visible items own a view: views leave the list
// when their item scrolls out and are bound again to the items that scroll in. The list lives on
// the object of a ScrollRect, whose content it sizes; item 0 sits at the top. With several row
// templates, each item has a kind and a view is only ever bound again to an item of its own kind.
class RecyclingList : public Component {
public:
    float defaultItemSize = 150.0f;
    float spacing = 10.0f;
    // Makes one view under the content (the caller's row template).
    std::function<SceneObject*(SceneObject& content)> createView;
    // Draws item `index` into a view.
    std::function<void(SceneObject& view, int index)> bindView;
    // The height of an item when the items are reset or inserted; defaultItemSize without it.
    std::function<float(int index)> itemSize;
    // Several row templates: the kind of item `index` and the view made for a kind. When both are
    // set they replace createView.
    std::function<int(int index)> viewKind;
    std::function<SceneObject*(SceneObject& content, int kind)> createViewOfKind;
    // The second size pass: the height of a view just bound to item `index`, which becomes the
    // item's height (the items below move at once).
    std::function<float(SceneObject& view, int index)> measureView;

    void SetScrollRect(ScrollRect* scrollRect);
    ScrollRect* GetScrollRect() const { return scrollRect_.Get(); }

    int Count() const { return static_cast<int>(sizes_.size()); }
    // Forgets every item and takes `count` new ones, keeping the scroll place when it still fits.
    void ResetItems(int count);
    void InsertItems(int index, int count);
    void RemoveItems(int index, int count);
    float ItemSize(int index) const;
    // Changes one item's height at run time (a negative height of -spacing hides it and its gap).
    void ResizeItem(int index, float size);

    // The view that shows item `index`, or null when it is not on screen.
    SceneObject* ViewOf(int index) const;
    // Within the viewport; an item of no height counts where its place lies.
    bool IsItemVisible(int index) const;
    int ViewCount() const { return static_cast<int>(views_.size()); }
    // Draws every visible item again.
    void RefreshViews();

    // 1 at the list's start, 0 at its end (a list shorter than its viewport is always at 1).
    float NormalizedPosition() const;
    void SetNormalizedPosition(float position);
    // Scrolls so that the item's point `inItem` (0 its top, 1 its bottom) lands at the viewport's
    // point `inViewport` (0 top, 1 bottom), easing out over `seconds`; an index outside the items
    // scrolls to the nearest end.
    void SmoothScrollTo(int index, float seconds, float inViewport, float inItem);
    bool IsScrolling() const { return scrolling_; }
    void CancelScroll() { scrolling_ = false; }

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Places the views for the current scroll place; runs each frame, callers run it after a change.
    void Relayout();

private:
    struct Bound {
        int index = -1;
        WeakRef<SceneObject> view;
        int kind = 0;
    };
    struct Spare {
        int kind = 0;
        WeakRef<SceneObject> view;
    };
    bool HasKinds() const { return viewKind && createViewOfKind; }
    int KindOf(int index) const { return HasKinds() ? viewKind(index) : 0; }
    void Park(const Bound& bound);
    float ContentHeight() const;
    float ViewportHeight() const;
    float MaxOffset() const;
    float Offset() const;
    void SetOffset(float offset);
    float ItemTop(int index) const;
    bool NeedsView(int index) const;
    float TargetOffset(int index, float inViewport, float inItem) const;
    RectTransform* Content() const;
    SceneObject* TakeView(int kind);
    void ReleaseAll();

    WeakRef<ScrollRect> scrollRect_;
    std::vector<float> sizes_;
    std::vector<Bound> views_;
    std::vector<Spare> spare_;
    bool scrolling_ = false;
    float scrollFrom_ = 0, scrollElapsed_ = 0, scrollDuration_ = 0;
    int scrollIndex_ = 0;
    float scrollInViewport_ = 0, scrollInItem_ = 0;
};

} // namespace Engine
