#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <glm/glm.hpp>

#include <functional>

namespace Quorvanel::Common {

// The companion of a scroll view: brings an item into view, at once or smoothly, and reports the
// start and the end of a drag (a quick sideways flick ends it early).
class ScrollRectTools : public Engine::Component,
                        public Engine::IBeginDragHandler,
                        public Engine::IDragHandler,
                        public Engine::IEndDragHandler {
public:
    enum class Position { Center = 0, Top = 1 };

    bool isScrolling = false;
    Position wantedPosition = Position::Center;
    float maxDeltaToDrag = 10.0F;
    Engine::RectTransform* CustomAligner = nullptr;
    glm::vec2 currentScrollRectPosition{0.0F};
    Engine::EventSource<>& OnDragBegin() { return onDragBegin_; }
    Engine::EventSource<>& OnDragEnded() { return onDragEnded_; }

    Engine::ScrollRect& ScrollRect() const;
    Engine::RectTransform& ScrollTransform() const;
    Engine::RectTransform* Content() const { return ScrollRect().Content(); }
    Engine::RectTransform* ViewPort() const { return ScrollRect().Viewport(); }

    void CenterOnItem(Engine::RectTransform& target);
    // Only the vertical position moves; the item is measured again at every step.
    Engine::TweenPtr CenterProgressivelyOnItem(Engine::RectTransform& target, float duration = 1.0F,
                                               std::function<void()> callback = {});
    glm::vec2 GetItemPosition(Engine::RectTransform& target) const;
    glm::vec2 GetWidgetWorldPoint(const Engine::RectTransform& target) const;
    static glm::vec2 GetWorldPointInWidget(const Engine::RectTransform& target, glm::vec2 worldPoint);

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;
    void OnDestroy() override;

    // The game's stateless form: the viewport given is the aligner and items align by their centre.
    static glm::vec2 GetItemPosition(const Engine::RectTransform& target,
                                     const Engine::RectTransform& scrollRect,
                                     const Engine::RectTransform& viewport,
                                     const Engine::ScrollRect& scrollView,
                                     const Engine::RectTransform& content);
    static glm::vec2 GetWidgetCentreWorldPoint(const Engine::RectTransform& target) {
        return RectPointInWorld(target, 0.5F);
    }

    // The point of a rect at the fraction ratio of its width and height, in world space.
    static glm::vec2 RectPointInWorld(const Engine::RectTransform& target, float ratio);
    // The shared computation of both GetItemPosition forms.
    static glm::vec2 ItemPosition(glm::vec2 targetWorld, glm::vec2 alignerWorld,
                                  const Engine::RectTransform& scrollRect,
                                  const Engine::ScrollRect& scrollView, const Engine::RectTransform& content);

private:
    Engine::Event<> onDragEnded_;
    Engine::Event<> onDragBegin_;
    float Ratio() const { return wantedPosition == Position::Top ? 1.0F : 0.5F; }

    mutable Engine::ScrollRect* _scrollRect = nullptr;
    mutable Engine::RectTransform* _scrollTransform = nullptr;
};

} // namespace Quorvanel::Common
