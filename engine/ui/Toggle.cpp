/*
 * Changes toggle state and lets a toggle that turns on switch off the others in its group. Setters
 * and left clicks go through Set, which checks whether the group lets the toggle go off, stores
 * the state, has the group put the others out, then refreshes the graphic and raises the event.
 * The group writes its toggles' state directly when one turns on, but goes back through Set when
 * it clears them all.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Engine {

void Toggle::SetCheckGraphic(Graphic* graphic) {
    graphic_ = graphic;
    UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaving comes first, so the old group no longer lists this toggle and cannot turn it off
    // later.
    if (auto* previous = group_.Get())
        previous->UnregisterToggle(this);
    group_ = group;
    if (group) {
        group->RegisterToggle(this);
        // A toggle that joins while on wins: the others go off without raising their events.
        if (isOn_)
            group->NotifyToggleOn(this, false);
    }
}

void Toggle::UpdateGraphic() {
    if (Graphic* graphic = graphic_.Get())
        graphic->SetEnabled(isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on)
        return;
    // Example with allowSwitchOff false, A on and B off: turning A off finds one active toggle and
    // returns without an event, while turning B on puts A out.
    ToggleGroup* group = group_.Get();
    // the last toggle of a group that may not be all off stays on
    if (!on && group && !group->allowSwitchOff && group->ActiveToggles().size() <= 1 && isOn_)
        return;
    // Stored before the group is told, so the others' off events come before this toggle's own on
    // event and their listeners already see it on.
    isOn_ = on;
    if (on && group)
        group->NotifyToggleOn(this, notify);
    UpdateGraphic();
    if (notify)
        onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (auto* group = group_.Get())
        group->UnregisterToggle(this);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle)
        return;
    for (const auto& t : toggles_)
        if (t.Get() == toggle)
            return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Entries whose toggle is gone are dropped along the way.
    std::erase_if(toggles_, [toggle](const WeakRef<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (Toggle* other : Toggles()) {
        if (other == toggle || !other->isOn_)
            continue;
        other->isOn_ = false;
        other->UpdateGraphic();
        if (notify)
            other->onValueChanged_.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (Toggle* toggle = t.Get())
            out.push_back(toggle);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* toggle : Toggles())
        if (toggle->isOn_)
            out.push_back(toggle);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = allowSwitchOff;
    // Set would refuse to turn off the last lit toggle, so switching off is allowed for the loop
    // and the old setting restored afterwards.
    allowSwitchOff = true;
    for (Toggle* toggle : Toggles())
        toggle->Set(false, notify);
    allowSwitchOff = allow;
}

} // namespace Engine
