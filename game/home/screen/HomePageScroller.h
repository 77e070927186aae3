#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace Quorvanel::Zolto {

// A horizontal pager: the direct children of `content` are pages as wide as this object, side by side. A
// page change snaps with an animation; the focus moves to the target page when the change starts
// (FocusChanged) and MoveEnded reports the page the snap ended on. With hard swipe a swipe moves one page;
// with dragging off the pages do not follow the finger during the swipe.
class HomePageScroller : public Engine::Component,
                         public Engine::IBeginDragHandler,
                         public Engine::IDragHandler,
                         public Engine::IEndDragHandler {
public:
    static constexpr float SNAP_SECONDS = 0.3f;
    // A swipe shorter than this share of the page width keeps the page.
    static constexpr float SWIPE_SHARE = 0.1f;

    Engine::WeakRef<Engine::RectTransform> content;
    bool hardSwipe = true;
    bool dragEnabled = false;

    int PageCount() const;
    int CurrentPage() const { return currentPage_; }
    bool IsMoving() const { return static_cast<bool>(snap_); }
    // Snaps to the page (clamped to the pages present).
    void ChangePage(int index);
    // Places the pages and the content at once, without notifications.
    void Layout();
    // Shows the page at once (clamped), without notifications: the page a screen opens on.
    void PlaceOnPage(int index);

    Engine::EventSource<int>& FocusChanged() { return focusChanged_; }
    Engine::EventSource<int>& MoveEnded() { return moveEnded_; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

private:
    float PageWidth() const;
    float OffsetOf(int index) const { return -PageWidth() * static_cast<float>(index); }

    int currentPage_ = 0;
    glm::vec2 layoutSize_{-1.0f};
    int layoutCount_ = -1;
    float dragStartX_ = 0.0f;
    float dragStartOffset_ = 0.0f;
    Engine::TweenPtr snap_;
    Engine::Event<int> focusChanged_;
    Engine::Event<int> moveEnded_;
};

} // namespace Quorvanel::Zolto
