#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <vector>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Quorvanel::Zolto {

// The horizontal pages of an event popup: one page shown at a time, and a report at each change. A
// horizontal swipe over the pages (at least SWIPE_SCREEN_FRACTION of the screen's width, more across
// than along) shows the next page to the left or the previous one to the right, as a tap on that
// page's tab would: a page whose tab cannot be tapped now is not reached by a swipe either.
class EventPageSnapper : public Engine::Component,
                         public Engine::IBeginDragHandler,
                         public Engine::IDragHandler,
                         public Engine::IEndDragHandler {
public:
    static constexpr float SWIPE_SCREEN_FRACTION = 0.1f;

    std::vector<Engine::WeakRef<Engine::SceneObject>> pages;

    int CurrentPage() const { return currentPage_; }
    Engine::SceneObject* PageObject(int index) const;
    bool IsShown(int index) const { return index == currentPage_; }
    // Shows the page (clamped to the pages there are) and reports it when it changed.
    void ChangePage(int index);
    // Each tap on the tab shows the page, for as long as both live.
    void ShowPageOnClick(Engine::Button& tab, int index);
    Engine::EventSource<int>& OnSelectionPageChanged() { return selectionPageChanged_; }

    void Awake() override;
    void OnBeginDrag(Engine::PointerEventData&) override {}
    void OnDrag(Engine::PointerEventData&) override {}
    void OnEndDrag(Engine::PointerEventData& data) override;

private:
    void ShowOnly(int index);
    bool CanBeReached(int index) const;

    int currentPage_ = 0;
    std::map<int, Engine::WeakRef<Engine::Button>> tabs_;
    Engine::Event<int> selectionPageChanged_;
};

} // namespace Quorvanel::Zolto
