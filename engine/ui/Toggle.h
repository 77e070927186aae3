/*
 * Declares a switch and the group that makes several of them exclusive. Each side holds the other
 * by weak reference, so neither keeps the other alive, and a reference has to be tested before
 * use. SetGroup is the call that keeps both sides in step: it stores the group in the toggle and
 * lists the toggle in the group.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class ToggleGroup;

// An on/off switch; its graphic (the check mark) shows while it is on. In a group, turning one
// on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    EventSource<bool>& OnValueChanged() { return onValueChanged_; }

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Graphic* CheckGraphic() const { return graphic_.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;
    void OnDestroy() override;

private:
    Event<bool> onValueChanged_;
    // The group sets isOn_, refreshes the graphic and raises the event itself, without passing
    // through Set.
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool isOn_ = false;
    WeakRef<Graphic> graphic_;
    WeakRef<ToggleGroup> group_;
};

class ToggleGroup : public Component {
public:
    // While false, the last lit toggle refuses to go off; it does not light one in a group that
    // starts all off.
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;
    void SetAllTogglesOff(bool notify = true);

private:
    std::vector<WeakRef<Toggle>> toggles_;
};

} // namespace Engine
