#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A button: a click (down and up on it, without dragging) raises onClick when it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    EventSource<>& OnClick() { return onClick_; }

    void OnPointerClick(PointerEventData& data) override;
    // Clicks from code (no hit test, still honours interactability).
    void Press();

private:
    Event<> onClick_;
};

} // namespace Engine
