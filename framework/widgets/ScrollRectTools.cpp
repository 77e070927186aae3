/*
 * Scrolls a ScrollRect so that a chosen item lines up with an aligner, at once or by a tween, and
 * reports when a drag starts and stops counting as scrolling. Both ways of centring take their
 * goal from GetItemPosition, which turns the gap between two world points into a change of
 * normalised position. They share the ScrollRect as tween target, so a new request replaces a
 * running one.
 */
#include "framework/widgets/ScrollRectTools.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

// Cached on first use; a missing component throws, so callers can use the reference without a
// check.
Engine::ScrollRect& ScrollRectTools::ScrollRect() const {
    if (_scrollRect == nullptr) {
        _scrollRect = GetComponent<Engine::ScrollRect>();
        if (_scrollRect == nullptr) {
            throw Engine::InvalidOperationException(
                "ScrollRectTools needs a ScrollRect on its object. Action: add one");
        }
    }
    return *_scrollRect;
}

Engine::RectTransform& ScrollRectTools::ScrollTransform() const {
    if (_scrollTransform == nullptr) {
        _scrollTransform = GetComponent<Engine::RectTransform>();
        if (_scrollTransform == nullptr) {
            throw Engine::InvalidOperationException("ScrollRectTools needs a RectTransform on its object");
        }
    }
    return *_scrollTransform;
}

// Applies the same ratio to both axes, measured from the pivot: with width 200 and pivot 0.5,
// ratio 1 lies 100 right of the pivot and ratio 0 lies 100 left. A rect without a parent rect has
// its local point taken as the world point.
glm::vec2 ScrollRectTools::RectPointInWorld(const Engine::RectTransform& target, float ratio) {
    const glm::vec2 size = target.Size();
    const glm::vec2 pivot = target.Pivot();
    const glm::vec2 local =
        target.LocalPivotPosition() + glm::vec2(size.x * (ratio - pivot.x), size.y * (ratio - pivot.y));
    const auto* parent = target.ParentRect();
    return parent != nullptr ? parent->TransformPoint(local) : local;
}

glm::vec2 ScrollRectTools::GetWidgetWorldPoint(const Engine::RectTransform& target) const {
    return RectPointInWorld(target, Ratio());
}

glm::vec2 ScrollRectTools::GetWorldPointInWidget(const Engine::RectTransform& target, glm::vec2 worldPoint) {
    return target.InverseTransformPoint(worldPoint);
}

// Measures the gap in the scroll rect's own space, then divides it by the length that can scroll.
// With content 1000 high in a view of 400, an item 150 below the aligner lowers the vertical
// position by 150 / 600 = 0.25, say from 1 to 0.75. An axis that is switched off has no gap and
// keeps its position.
glm::vec2 ScrollRectTools::ItemPosition(glm::vec2 targetWorld, glm::vec2 alignerWorld,
                                        const Engine::RectTransform& scrollRect,
                                        const Engine::ScrollRect& scrollView,
                                        const Engine::RectTransform& content) {
    const glm::vec2 t = scrollRect.InverseTransformPoint(targetWorld);
    const glm::vec2 a = scrollRect.InverseTransformPoint(alignerWorld);
    const float dx = scrollView.horizontal ? a.x - t.x : 0.0F;
    const float dy = scrollView.vertical ? a.y - t.y : 0.0F;
    const glm::vec2 scrollable = content.Size() - scrollRect.Size();
    glm::vec2 position = scrollView.NormalizedPosition();
    // Content no larger than the view cannot scroll on that axis.
    if (std::abs(scrollable.x) > 1e-4F) {
        position.x -= dx / scrollable.x;
    }
    if (std::abs(scrollable.y) > 1e-4F) {
        position.y -= dy / scrollable.y;
    }
    // Unrestricted movement may go past the ends; other modes stop there, so an item near an edge
    // may not reach the aligner.
    if (scrollView.movementType != Engine::ScrollRect::MovementType::Unrestricted) {
        position = glm::clamp(position, glm::vec2(0.0F), glm::vec2(1.0F));
    }
    return position;
}

glm::vec2 ScrollRectTools::GetItemPosition(Engine::RectTransform& target) const {
    const Engine::RectTransform* aligner = CustomAligner != nullptr ? CustomAligner : ViewPort();
    auto* content = Content();
    // With nothing to align to, the present position is the answer and the view stays put.
    if (aligner == nullptr || content == nullptr) {
        return ScrollRect().NormalizedPosition();
    }
    return ItemPosition(GetWidgetWorldPoint(target), GetWidgetWorldPoint(*aligner), ScrollTransform(),
                        ScrollRect(), *content);
}

// Takes the rects as arguments and aligns to the given viewport, so CustomAligner plays no part.
glm::vec2 ScrollRectTools::GetItemPosition(const Engine::RectTransform& target,
                                           const Engine::RectTransform& scrollRect,
                                           const Engine::RectTransform& viewport,
                                           const Engine::ScrollRect& scrollView,
                                           const Engine::RectTransform& content) {
    return ItemPosition(GetWidgetCentreWorldPoint(target), GetWidgetCentreWorldPoint(viewport), scrollRect,
                        scrollView, content);
}

void ScrollRectTools::CenterOnItem(Engine::RectTransform& target) {
    // A tween still running would overwrite the position set here.
    Engine::Tweens::Kill(&ScrollRect());
    ScrollRect().SetNormalizedPosition(GetItemPosition(target));
}

Engine::TweenPtr ScrollRectTools::CenterProgressivelyOnItem(Engine::RectTransform& target, float duration,
                                                            std::function<void()> callback) {
    Engine::Tweens::Kill(&ScrollRect());
    currentScrollRectPosition = ScrollRect().NormalizedPosition();
    const glm::vec2 start = currentScrollRectPosition;
    Engine::WeakRef<Engine::RectTransform> item(&target);
    Engine::WeakRef<ScrollRectTools> self(this);
    // Shared by the getter and the setter, because the tween's progress must outlive this call.
    auto value = std::make_shared<float>(0.0F);
    auto tween =
        Engine::Tweens::To<float>([value] { return *value; },
                                  [value, item, self, start](const float& v) {
                                      *value = v;
                                      // The item or this component may be destroyed while the
                                      // tween runs.
                                      if (!item || !self) {
                                          return;
                                      }
                                      // Worked out again at each step, so the goal follows layout
                                      // changes. Only the vertical position moves: from 1 to a
                                      // goal of 0.4, a progress of 0.5 gives 0.7.
                                      const float goal = self->GetItemPosition(*item.Get()).y;
                                      self->ScrollRect().SetNormalizedPosition(
                                          {start.x, start.y + std::clamp(v, 0.0F, 1.0F) * (goal - start.y)});
                                  },
                                  1.0F, duration);
    tween->SetEase(Engine::Ease::OutSine);
    // Lets the Kill calls on the ScrollRect find this tween.
    tween->SetTarget(&ScrollRect());
    tween->OnComplete([callback = std::move(callback)] {
        if (callback) {
            callback();
        }
    });
    Engine::Tweens::Link(*tween, this);
    return tween;
}

void ScrollRectTools::OnBeginDrag(Engine::PointerEventData& /*data*/) {
    isScrolling = true;
    onDragBegin_.Invoke();
}

void ScrollRectTools::OnDrag(Engine::PointerEventData& data) {
    // One sideways step above the limit ends the scroll early. Clearing the flag keeps OnEndDrag
    // from raising the event again, and later steps are ignored until a new drag begins.
    if (isScrolling && std::abs(data.delta.x) > maxDeltaToDrag) {
        isScrolling = false;
        onDragEnded_.Invoke();
    }
}

void ScrollRectTools::OnEndDrag(Engine::PointerEventData& /*data*/) {
    if (isScrolling) {
        isScrolling = false;
        onDragEnded_.Invoke();
    }
}

void ScrollRectTools::OnDestroy() {
    onDragBegin_.Clear();
    onDragEnded_.Clear();
}

} // namespace Quorvanel::Common
