#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <vector>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Quorvanel::Zolto {

// The horizontal pages of an event popup: one page shown at a time, and a report at each change.
class EventPageSnapper : public Engine::Component {
public:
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

private:
    void ShowOnly(int index);

    int currentPage_ = 0;
    Engine::Event<int> selectionPageChanged_;
};

} // namespace Quorvanel::Zolto
