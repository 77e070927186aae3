#include "game/events/views/EventPageSnapper.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace Quorvanel::Zolto {

void EventPageSnapper::Awake() { ShowOnly(currentPage_); }

void EventPageSnapper::ShowPageOnClick(Engine::Button& tab, int index) {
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
