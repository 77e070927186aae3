/*
 * Keeps one page of a list visible and moves between pages on tab taps, swipes or direct calls.
 * All of these end in ChangePage, which updates the index, then the pages, then tells the
 * listeners, who therefore already see the new page. Awake shows the first page without a report.
 */
#include "game/events/views/EventPageSnapper.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Zolto {

void EventPageSnapper::Awake() { ShowOnly(currentPage_); }

void EventPageSnapper::ShowPageOnClick(Engine::Button& tab, int index) {
    tabs_[index] = Engine::WeakRef<Engine::Button>(&tab);
    // The subscription is released and not kept here, so the handler holds a weak reference in
    // case the snapper goes before the tab.
    const Engine::WeakRef<EventPageSnapper> self(this);
    tab.OnClick()
        .Subscribe([self, index] {
            if (auto* live = self.Get())
                live->ChangePage(index);
        })
        .Release();
}

Engine::SceneObject* EventPageSnapper::PageObject(int index) const {
    if (index < 0 || index >= static_cast<int>(pages.size()))
        return nullptr;
    return pages[static_cast<size_t>(index)].Get();
}

// Pages stay active (their components keep running); a page out of view is invisible and takes no touch.
void EventPageSnapper::ShowOnly(int index) {
    for (int i = 0; i < static_cast<int>(pages.size()); ++i)
        if (auto* page = pages[static_cast<size_t>(i)].Get()) {
            auto* group = page->GetOrAddComponent<Engine::CanvasGroup>();
            group->alpha = i == index ? 1.0f : 0.0f;
            group->blocksRaycasts = i == index;
            group->interactable = i == index;
        }
}

bool EventPageSnapper::CanBeReached(int index) const {
    if (PageObject(index) == nullptr)
        return false;
    const auto tab = tabs_.find(index);
    // A page without a registered tab can be reached freely; one whose tab has been destroyed
    // cannot.
    return tab == tabs_.end() || (tab->second.Get() != nullptr && tab->second->IsInteractable());
}

void EventPageSnapper::OnEndDrag(Engine::PointerEventData& data) {
    const glm::vec2 moved = data.position - data.pressPosition;
    const float needed = SWIPE_SCREEN_FRACTION * static_cast<float>(Engine::Screen::Width());
    if (std::abs(moved.x) < needed || std::abs(moved.x) <= std::abs(moved.y))
        return;
    // Dragging left moves forward. On a screen 1080 wide, a drag of (-150, 40) passes the 108
    // threshold and goes from page 0 to page 1; (150, 40) would give page -1, which CanBeReached
    // refuses.
    const int next = currentPage_ + (moved.x < 0 ? 1 : -1);
    if (CanBeReached(next))
        ChangePage(next);
}

void EventPageSnapper::ChangePage(int index) {
    if (pages.empty())
        return;
    index = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
    if (index == currentPage_)
        return;
    currentPage_ = index;
    ShowOnly(index);
    selectionPageChanged_.Invoke(index);
}

} // namespace Quorvanel::Zolto
