/*
 * Sends pointer, scroll, text and key input to handler interfaces on scene objects. A record per
 * pointer id in pointers_ carries the hovered, pressed and dragged objects from one call to the
 * next, until release or OnDisable removes it. A press picks the targets, moves update the hover
 * and may turn the press into a drag, and the release settles click and end of drag. The selection
 * is separate state: presses set it, and text and keys go to it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Application.h"
#include "engine/core/ServiceResets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace Engine {

void EventSystem::Awake() {
    if (!current_)
        current_ = this;
    UISystem::EnsureHooked();
}

void EventSystem::OnEnable() { current_ = this; }

// current_ stays set, so Current() keeps returning the disabled dispatcher. Drags that had begun
// get their end event, but no pointer-up or exit is sent and the selection is kept.
void EventSystem::OnDisable() {
    // a press in progress is dropped: its release will not click anything
    for (auto& [id, data] : pointers_) {
        if (auto* drag = data.pointerDrag.Get(); drag && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    pointers_.clear();
}

void EventSystem::OnDestroy() {
    // An older dispatcher may be destroyed after a newer one took over, and must not clear the
    // newer one's slot.
    if (current_.Get() == this)
        current_.Reset();
}

SceneObject* EventSystem::HitObject(glm::vec2 screenPosition) {
    UISystem::EnsureFresh();
    Graphic* graphic = UISystem::Raycast(screenPosition);
    return graphic ? &graphic->Owner() : nullptr;
}

// Sends events only when the hit object changed. Handlers are looked up from the object upwards,
// so moving between two children of one handler gives it an exit and then an enter. A null hit
// sends just the exit.
void EventSystem::UpdateHover(PointerEventData& data, SceneObject* hit) {
    SceneObject* previous = data.pointerEnter.Get();
    if (previous == hit)
        return;
    if (previous)
        ExecuteEvents::ExecuteHierarchy<IPointerExitHandler>(
            previous, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    data.pointerEnter = hit;
    if (hit)
        ExecuteEvents::ExecuteHierarchy<IPointerEnterHandler>(
            hit, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

// With FrameCount() at 41 and no frame running the result is 42, the number that polling compares
// with once the next frame runs.
std::int64_t EventSystem::InputFrame() {
    const Application& application = Application::Instance();
    return application.FrameCount() + (application.IsInFrame() ? 0 : 1);
}

void EventSystem::RecordPrimaryPointer(int pointerId, bool down) {
    [[maybe_unused]] static const bool registered = ServiceResets::Register(&ResetPrimaryPointerFrames);
    if (pointerId != 0)
        return;
    (down ? primaryPressedFrame_ : primaryReleasedFrame_) = InputFrame();
}

void EventSystem::ResetPrimaryPointerFrames() {
    primaryPressedFrame_ = -1;
    primaryReleasedFrame_ = -1;
}

bool EventSystem::PrimaryPointerPressedThisFrame() {
    return primaryPressedFrame_ == Application::Instance().FrameCount();
}

bool EventSystem::PrimaryPointerReleasedThisFrame() {
    return primaryReleasedFrame_ == Application::Instance().FrameCount();
}

bool EventSystem::PointerDown(glm::vec2 position, int pointerId) {
    // Recorded before the enabled check, so polling sees the press even when the dispatcher
    // refuses it.
    RecordPrimaryPointer(pointerId, true);
    if (!IsActiveAndEnabled())
        return false;
    PointerEventData& data = pointers_[pointerId];
    data = PointerEventData{};
    data.pointerId = pointerId;
    data.position = position;
    data.pressPosition = position;
    data.pressed = true;
    SceneObject* hit = HitObject(position);
    data.currentRaycast = hit;
    UpdateHover(data, hit);
    data.eligibleForClick = true;
    data.rawPointerPress = hit;
    // The nearest object handling the down event becomes the press target. Failing that, the
    // nearest click handler is taken, so an object with only a click handler can still match on
    // release. With a null hit both lookups return null.
    SceneObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (!press)
        press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    data.pointerPress = press;
    // selection follows the press; pressing nothing selectable clears it
    if (!data.used)
        SetSelectedGameObject(press ? press : nullptr);
    // Looked up apart from the press target: a press on a button inside a draggable list can hold
    // the button as pointerPress and the list as pointerDrag.
    SceneObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    data.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    return true;
}

bool EventSystem::PointerMove(glm::vec2 position, int pointerId) {
    if (!IsActiveAndEnabled())
        return false;
    PointerEventData& data = pointers_[pointerId];
    data.pointerId = pointerId;
    data.delta = position - data.position;
    data.position = position;
    SceneObject* hit = HitObject(position);
    data.currentRaycast = hit;
    UpdateHover(data, hit);
    SceneObject* drag = data.pointerDrag.Get();
    if (!data.pressed || !drag)
        return true;
    if (!data.dragging) {
        // Distance is taken from the press position, not summed over moves: with a threshold of
        // 10, a press at (100, 100) becomes a drag at (106, 108), exactly 10 away. With
        // useDragThreshold off, the first move starts it.
        const bool beyond =
            !data.useDragThreshold || glm::length(position - data.pressPosition) >= pixelDragThreshold;
        if (!beyond)
            return true;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // once dragging, the pressed element is released without a click
        if (SceneObject* press = data.pointerPress.Get(); press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress.Reset();
        }
        data.eligibleForClick = false;
    }
    // Read again because the handlers above may have destroyed or dropped the target. The move
    // that begins a drag also sends its first OnDrag.
    if (SceneObject* still = data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(still, [&](IDragHandler& h) { h.OnDrag(data); });
    return true;
}

bool EventSystem::PointerUp(glm::vec2 position, int pointerId) {
    RecordPrimaryPointer(pointerId, false);
    if (!IsActiveAndEnabled())
        return false;
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.pressed)
        return true;
    // Copied and erased before the handlers run, so one that disables the dispatcher cannot
    // invalidate the data, and IsPointerPressed already answers false inside them.
    PointerEventData data = it->second;
    pointers_.erase(it);
    data.delta = position - data.position;
    data.position = position;
    SceneObject* hit = HitObject(position);
    data.currentRaycast = hit;
    if (SceneObject* press = data.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // The release must resolve to the press target: pressing a button's label and releasing
        // over its icon still clicks, releasing outside the button does not.
        SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        if (data.eligibleForClick && clickHandler == press) {
            data.clickCount = 1;
            ExecuteEvents::Execute<IPointerClickHandler>(
                press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    if (SceneObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // a finger leaves the screen: nothing stays hovered
    if (SceneObject* entered = data.pointerEnter.Get())
        ExecuteEvents::ExecuteHierarchy<IPointerExitHandler>(
            entered, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    return true;
}

bool EventSystem::Scroll(glm::vec2 position, glm::vec2 delta) {
    if (!IsActiveAndEnabled())
        return false;
    PointerEventData data;
    data.position = position;
    data.scrollDelta = delta;
    SceneObject* hit = HitObject(position);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data); });
    return true;
}

bool EventSystem::TextInput(const std::string& utf8) {
    if (!IsActiveAndEnabled())
        return false;
    // Only the selected object's own components get the text, not its parents. Input counts as
    // taken even with nothing selected.
    if (SceneObject* selected = selected_.Get())
        ExecuteEvents::Execute<IKeyboardHandler>(selected, [&](IKeyboardHandler& h) { h.OnTextInput(utf8); });
    return true;
}

bool EventSystem::KeyDown(KeyCode key) {
    if (!IsActiveAndEnabled())
        return false;
    if (SceneObject* selected = selected_.Get())
        ExecuteEvents::Execute<IKeyboardHandler>(selected, [&](IKeyboardHandler& h) { h.OnKey(key); });
    return true;
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    SceneObject* previous = selected_.Get();
    if (previous == object)
        return;
    selected_ = object;
    if (previous)
        ExecuteEvents::Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object)
        ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pointerEnter.Get() != nullptr;
}

bool EventSystem::IsPointerPressed(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pressed;
}

const PointerEventData* EventSystem::FirstPressedPointer() const {
    // The map is ordered by id, so the first match is the lowest. The returned pointer dies with
    // its record on release or disable.
    for (const auto& [id, data] : pointers_) {
        if (data.pressed)
            return &data;
    }
    return nullptr;
}

} // namespace Engine
