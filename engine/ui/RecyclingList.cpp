/*
 * Keeps a view only for the items inside the viewport and moves views between items as the content
 * scrolls. Item heights are the source of every position: tops, content height and scroll limits
 * are summed from them on demand, and the scroll place itself is just the content's anchored y.
 * Each change of items, heights or scroll place ends in Relayout, which parks views no longer
 * needed and then takes, binds, measures and places those that are. Changes to the item count park
 * all views first, because the bound indices would no longer fit.
 */
#include "engine/ui/RecyclingList.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace Engine {

// Held weakly, and nothing is laid out until the next Relayout.
void RecyclingList::SetScrollRect(ScrollRect* scrollRect) { scrollRect_ = WeakRef<ScrollRect>(scrollRect); }

RectTransform* RecyclingList::Content() const {
    ScrollRect* scroll = scrollRect_.Get();
    return scroll != nullptr ? scroll->Content() : nullptr;
}

void RecyclingList::ResetItems(int count) {
    ReleaseAll();
    // Sized before itemSize runs, so the callback already sees the new Count().
    sizes_.assign(static_cast<size_t>(std::max(0, count)), defaultItemSize);
    for (int i = 0; i < Count(); ++i)
        sizes_[static_cast<size_t>(i)] = itemSize ? itemSize(i) : defaultItemSize;
    // Clamps the old scroll place to the new content height.
    SetOffset(Offset());
    Relayout();
}

// An index outside the list is moved to the nearest end. The offset is kept, so items inserted
// above the viewport push the visible ones down.
void RecyclingList::InsertItems(int index, int count) {
    index = std::clamp(index, 0, Count());
    ReleaseAll();
    sizes_.insert(sizes_.begin() + index, static_cast<size_t>(std::max(0, count)), defaultItemSize);
    for (int i = index; i < index + count; ++i)
        sizes_[static_cast<size_t>(i)] = itemSize ? itemSize(i) : defaultItemSize;
    Relayout();
}

void RecyclingList::RemoveItems(int index, int count) {
    if (index < 0 || index >= Count() || count <= 0)
        return;
    ReleaseAll();
    const int end = std::min(Count(), index + count);
    sizes_.erase(sizes_.begin() + index, sizes_.begin() + end);
    SetOffset(Offset());
    Relayout();
}

float RecyclingList::ItemSize(int index) const {
    return index >= 0 && index < Count() ? sizes_[static_cast<size_t>(index)] : 0.0f;
}

// With measureView set, the height holds only until the item is bound again.
void RecyclingList::ResizeItem(int index, float size) {
    if (index < 0 || index >= Count())
        return;
    sizes_[static_cast<size_t>(index)] = size;
    Relayout();
}

// Sums the heights and gaps before the item: at height 150 and spacing 10, item 2 starts at 320. A
// height of -spacing cancels its own gap. An index of Count() gives the end of the list, including
// one trailing gap.
float RecyclingList::ItemTop(int index) const {
    float top = 0;
    for (int i = 0; i < index && i < Count(); ++i)
        top += sizes_[static_cast<size_t>(i)] + spacing;
    return top;
}

float RecyclingList::ContentHeight() const {
    // Removes that trailing gap: three items of 150 give 480 - 10 = 470. The clamp covers lists of
    // hidden items only.
    return Count() == 0 ? 0.0f : std::max(0.0f, ItemTop(Count()) - spacing);
}

float RecyclingList::ViewportHeight() const {
    ScrollRect* scroll = scrollRect_.Get();
    RectTransform* viewport = scroll != nullptr ? scroll->Viewport() : nullptr;
    return viewport != nullptr ? viewport->Rect().size().y : 0.0f;
}

float RecyclingList::MaxOffset() const { return std::max(0.0f, ContentHeight() - ViewportHeight()); }

float RecyclingList::Offset() const {
    RectTransform* content = Content();
    return content != nullptr ? content->AnchoredPosition().y : 0.0f;
}

// Hangs the content from the top edge of its parent, where a positive y moves it up and so shows
// later items. This layout is what lets Offset read the scroll place straight from the anchored y.
void RecyclingList::SetOffset(float offset) {
    if (RectTransform* content = Content()) {
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, ContentHeight()});
        content->SetAnchoredPosition({0, std::clamp(offset, 0.0f, MaxOffset())});
    }
}

float RecyclingList::NormalizedPosition() const {
    const float range = MaxOffset();
    // Content that fits has no range to divide by and counts as being at the start.
    return range <= 0 ? 1.0f : 1.0f - std::clamp(Offset() / range, 0.0f, 1.0f);
}

void RecyclingList::SetNormalizedPosition(float position) {
    // Otherwise a running scroll would overwrite the new place in the next Update.
    scrolling_ = false;
    SetOffset((1.0f - std::clamp(position, 0.0f, 1.0f)) * MaxOffset());
    Relayout();
}

// Example: an item top at 800 and height 150 with inItem 0.5 gives point 875; a viewport of 600
// with inViewport 0.5 then gives offset 575. Items near the ends are clamped and may land
// elsewhere in the viewport.
float RecyclingList::TargetOffset(int index, float inViewport, float inItem) const {
    if (Count() == 0)
        return 0;
    index = std::clamp(index, 0, Count() - 1);
    const float point = ItemTop(index) + std::max(0.0f, ItemSize(index)) * inItem;
    return std::clamp(point - ViewportHeight() * inViewport, 0.0f, MaxOffset());
}

void RecyclingList::SmoothScrollTo(int index, float seconds, float inViewport, float inItem) {
    if (ScrollRect* scroll = scrollRect_.Get())
        scroll->StopMovement();
    scrollIndex_ = index;
    scrollInViewport_ = inViewport;
    scrollInItem_ = inItem;
    scrollFrom_ = Offset();
    scrollElapsed_ = 0;
    scrollDuration_ = seconds;
    scrolling_ = true;
    // Without a duration the progress is 1 at once, so the jump is complete when this returns.
    if (seconds <= 0)
        Update();
}

void RecyclingList::Update() {
    if (!scrolling_)
        return;
    scrollElapsed_ += static_cast<float>(Application::Instance().DeltaTime());
    const float x = scrollDuration_ <= 0 ? 1.0f : std::clamp(scrollElapsed_ / scrollDuration_, 0.0f, 1.0f);
    // Fast at first, slowing to a stop: half the time covers 0.75 of the way.
    const float eased = x * (2.0f - x);
    // Worked out anew each frame, because items measured on the way can change the heights above
    // the target.
    const float target = TargetOffset(scrollIndex_, scrollInViewport_, scrollInItem_);
    SetOffset(scrollFrom_ + (target - scrollFrom_) * eased);
    if (x >= 1.0f)
        scrolling_ = false;
    Relayout();
}

// Picks up scroll moves made elsewhere, since the content's position is the only record of the
// place.
void RecyclingList::LateUpdate() { Relayout(); }

SceneObject* RecyclingList::ViewOf(int index) const {
    for (const Bound& bound : views_)
        if (bound.index == index)
            return bound.view.Get();
    return nullptr;
}

bool RecyclingList::IsItemVisible(int index) const {
    if (index < 0 || index >= Count())
        return false;
    const float top = ItemTop(index) - Offset();
    // An item without height has no area to overlap, so its position alone decides, with both
    // edges included. NeedsView still gives it no view.
    if (ItemSize(index) <= 0)
        return top >= 0 && top <= ViewportHeight();
    return top + ItemSize(index) > 0 && top < ViewportHeight();
}

bool RecyclingList::NeedsView(int index) const { return ItemSize(index) > 0 && IsItemVisible(index); }

void RecyclingList::RefreshViews() {
    // Runs over a copy, as bindView may call back into the list and change views_.
    for (const Bound& bound : std::vector<Bound>(views_)) {
        SceneObject* view = bound.view.Get();
        if (view == nullptr)
            continue;
        if (bindView)
            bindView(*view, bound.index);
        // The count is checked again because the callback may have removed items.
        if (measureView && bound.index < Count())
            sizes_[static_cast<size_t>(bound.index)] = measureView(*view, bound.index);
    }
    if (measureView)
        Relayout();
}

// Reuses the spare of this kind parked last, or creates a view if there is none. Null means that
// there is no content or no creator, or that the creator returned null.
SceneObject* RecyclingList::TakeView(int kind) {
    for (size_t i = spare_.size(); i-- > 0;) {
        if (spare_[i].kind != kind)
            continue;
        SceneObject* view = spare_[i].view.Get();
        // Removed even when the view turns out to be gone, which clears dead entries while the
        // search goes on.
        spare_.erase(spare_.begin() + static_cast<std::ptrdiff_t>(i));
        if (view != nullptr && !view->IsDestroying()) {
            view->SetActive(true);
            return view;
        }
    }
    RectTransform* content = Content();
    if (content == nullptr)
        return nullptr;
    if (HasKinds())
        return createViewOfKind(content->Owner(), kind);
    return createView ? createView(content->Owner()) : nullptr;
}

// Hides the view without destroying it. A view that no longer exists is simply forgotten.
void RecyclingList::Park(const Bound& bound) {
    if (SceneObject* view = bound.view.Get()) {
        view->SetActive(false);
        spare_.push_back({bound.kind, bound.view});
    }
}

void RecyclingList::ReleaseAll() {
    for (const Bound& bound : views_)
        Park(bound);
    views_.clear();
}

// Parking comes before taking, so views that just scrolled out can serve the items scrolling in.
void RecyclingList::Relayout() {
    if (Content() == nullptr)
        return;
    SetOffset(Offset());
    for (size_t i = 0; i < views_.size();) {
        SceneObject* view = views_[i].view.Get();
        // NeedsView is tested before KindOf and is false outside the list, so viewKind is never
        // asked about an index that is gone. A kind that changed since binding also frees the
        // view.
        if (view == nullptr || !NeedsView(views_[i].index) || views_[i].kind != KindOf(views_[i].index)) {
            Park(views_[i]);
            views_.erase(views_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Goes from the top down, because a height measured here moves the items below and decides
    // whether they still need a view.
    for (int index = 0; index < Count(); ++index) {
        if (!NeedsView(index))
            continue;
        SceneObject* view = ViewOf(index);
        if (view == nullptr) {
            const int kind = KindOf(index);
            view = TakeView(kind);
            if (view == nullptr)
                return;
            // Registered before binding, so ViewOf already finds it from inside bindView.
            views_.push_back({index, WeakRef<SceneObject>(view), kind});
            if (bindView)
                bindView(*view, index);
            if (measureView)
                sizes_[static_cast<size_t>(index)] = measureView(*view, index);
            // A measured height changes the content height, and with it the scroll limit.
            SetOffset(Offset());
        }
        // Every view must have a RectTransform on its own object.
        auto* rect = view->GetComponent<RectTransform>();
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetSizeDelta({0, ItemSize(index)});
        // Negative because y points up while the items run down from the content's top.
        rect->SetAnchoredPosition({0, -ItemTop(index)});
    }
}

// Drops the references only; the view objects are not destroyed here.
void RecyclingList::OnDestroy() {
    views_.clear();
    spare_.clear();
}

} // namespace Engine
