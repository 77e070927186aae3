#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace Quorvanel::Zolto {

// A button cut into equal segments side by side: a press raises SegmentSelected with the index of the
// segment under the finger (a press on the right edge selects the last one).
class NavigationBarButton : public Engine::Button {
public:
    int NbSegments() const { return nbSegments_; }
    // At least one segment.
    void SetNbSegments(int count) { nbSegments_ = count < 1 ? 1 : count; }
    Engine::EventSource<NavigationBarButton&, int>& SegmentSelected() { return segmentSelected_; }
    // The segment under a horizontal distance from the button's left edge, for a button `width` wide.
    int SegmentAt(float xFromLeft, float width) const;

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnDestroy() override;

private:
    int nbSegments_ = 1;
    Engine::Event<NavigationBarButton&, int> segmentSelected_;
};

} // namespace Quorvanel::Zolto
