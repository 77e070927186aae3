/*
 * Shows one page at a time by sliding the content horizontally under this object. Layout gives
 * each child its place and the content its width, and LateUpdate repeats it when the size or the
 * child count has changed. Swipes and outside callers meet in ChangePage, which moves the focus
 * first and then runs a tween to the page's offset. While snap_ is set, the tween owns the
 * content's position and Layout leaves it alone.
 */
#include "game/home/screen/HomePageScroller.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Zolto {

int HomePageScroller::PageCount() const {
    const auto* rect = content.Get();
    return rect ? static_cast<int>(rect->Owner().ChildCount()) : 0;
}

float HomePageScroller::PageWidth() const {
    const auto* own = Owner().GetComponent<Engine::RectTransform>();
    return own ? own->Size().x : 0.0f;
}

void HomePageScroller::Start() { Layout(); }

void HomePageScroller::Layout() {
    Engine::RectTransform* rect = content.Get();
    const auto* own = Owner().GetComponent<Engine::RectTransform>();
    if (rect == nullptr || own == nullptr)
        return;
    const glm::vec2 size = own->Size();
    const int count = PageCount();
    // The content hangs from the left edge and stretches vertically, so its x position is simply
    // minus the distance scrolled. With a width of 1000 and three pages it is 3000 wide, the page
    // centres lie at 500, 1500 and 2500, and page 2 shows at offset -2000.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 0.5f});
    rect->SetSizeDelta({size.x * static_cast<float>(count), 0});
    for (int i = 0; i < count; ++i) {
        auto* page =
            rect->Owner().GetChild(static_cast<std::size_t>(i))->GetComponent<Engine::RectTransform>();
        if (page == nullptr)
            continue;
        page->SetAnchorMin({0, 0});
        page->SetAnchorMax({0, 1});
        page->SetPivot({0.5f, 0.5f});
        page->SetSizeDelta({size.x, 0});
        page->SetAnchoredPosition({size.x * (static_cast<float>(i) + 0.5f), 0});
    }
    // Removed pages can leave the current index past the end. The inner max keeps the upper bound
    // at 0 when there are no pages, since clamp needs its bounds in order.
    currentPage_ = std::clamp(currentPage_, 0, std::max(count - 1, 0));
    if (!snap_)
        rect->SetAnchoredPosition({OffsetOf(currentPage_), 0});
    // Remembered for LateUpdate to compare with. Both start at -1, which no real layout has, so
    // the first comparison always differs.
    layoutSize_ = size;
    layoutCount_ = count;
}

void HomePageScroller::PlaceOnPage(int index) {
    // The snap has to be dropped before Layout, which would otherwise leave the content where the
    // tween had brought it.
    if (snap_) {
        snap_->Kill(false);
        snap_.reset();
    }
    currentPage_ = index;
    Layout();
}

void HomePageScroller::LateUpdate() {
    const auto* own = Owner().GetComponent<Engine::RectTransform>();
    if (own != nullptr && (own->Size() != layoutSize_ || PageCount() != layoutCount_))
        Layout();
}

void HomePageScroller::ChangePage(int index) {
    Engine::RectTransform* rect = content.Get();
    const int count = PageCount();
    if (rect == nullptr || count == 0)
        return;
    index = std::clamp(index, 0, count - 1);
    if (snap_) {
        // The interrupted snap ends here: its end is not reported, the new one is.
        snap_->Kill(false);
        snap_.reset();
    }
    // Asking for the page already in focus reports no change of focus, yet the snap below still
    // runs, which brings back content that a drag has moved.
    if (index != currentPage_) {
        currentPage_ = index;
        focusChanged_.Invoke(index);
    }
    // The tween's functions hold weak references, so a step that runs after the content or the
    // scroller is gone does nothing.
    Engine::WeakRef<Engine::RectTransform> target(rect);
    auto tween =
        Engine::Tweens::To<float>([target] { return target ? target.Get()->AnchoredPosition().x : 0.0f; },
                                  [target](const float& x) {
                                      if (auto* r = target.Get())
                                          r->SetAnchoredPosition({x, r->AnchoredPosition().y});
                                  },
                                  OffsetOf(index), SNAP_SECONDS);
    tween->SetEase(Engine::Ease::OutCubic);
    Engine::WeakRef<HomePageScroller> self(this);
    tween->OnComplete([self, index] {
        if (auto* scroller = self.Get()) {
            // Cleared before the event, so listeners find IsMoving false and may start another
            // page change from their handler.
            scroller->snap_.reset();
            scroller->moveEnded_.Invoke(index);
        }
    });
    Engine::Tweens::Link(*tween, this);
    snap_ = tween;
}

void HomePageScroller::OnBeginDrag(Engine::PointerEventData& data) {
    dragStartX_ = data.pressPosition.x;
    const auto* rect = content.Get();
    dragStartOffset_ = rect ? rect->AnchoredPosition().x : 0.0f;
}

void HomePageScroller::OnDrag(Engine::PointerEventData& data) {
    if (!dragEnabled)
        return;
    // Computed from the press position and the offset at the start of the drag, not added up per
    // event, so no error builds up. Y stays 0.
    if (auto* rect = content.Get())
        rect->SetAnchoredPosition({dragStartOffset_ + data.position.x - dragStartX_, 0});
}

void HomePageScroller::OnEndDrag(Engine::PointerEventData& data) {
    const float width = PageWidth();
    if (width <= 0.0f)
        return;
    const float moved = data.position.x - dragStartX_;
    int target = currentPage_;
    // With a width of 1000, a movement under 100 keeps the page. A movement of -1600 goes forward
    // one page with hard swipe, and two without it (1.6 rounds to 2); -300 would round to 0, so
    // the minimum of one applies. dragEnabled is not consulted: swipes change pages even when the
    // content does not follow the finger.
    if (std::abs(moved) >= width * SWIPE_SHARE) {
        const int step = hardSwipe ? 1 : std::max(1, static_cast<int>(std::round(std::abs(moved) / width)));
        target += moved < 0 ? step : -step;
    }
    ChangePage(target);
}

void HomePageScroller::OnDestroy() {
    focusChanged_.Clear();
    moveEnded_.Clear();
}

} // namespace Quorvanel::Zolto
