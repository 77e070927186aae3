/*
 * Describes one pointer's state and the callbacks through which UI objects react to it. The
 * pointer handlers receive the same kind of mutable struct by reference, so what a handler writes,
 * such as the used flag, is visible to the caller and to any handler given that struct next.
 * Selection and keyboard handlers get no pointer data, since focus and typing are not tied to a
 * pointer position.
 */
#pragma once

#include "engine/scene/WeakRef.h"

#include <glm/glm.hpp>

#include <string>

namespace Engine {

class SceneObject;
class Camera;

enum class PointerButton { Left, Right, Middle };

// One pointer's state as the handlers see it. Positions are screen pixels, origin bottom left.
struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};
    // Held weakly, because the objects may be destroyed between two events while this state lives
    // on.
    WeakRef<SceneObject> pointerEnter;
    WeakRef<SceneObject> pointerPress;
    WeakRef<SceneObject> pointerDrag;
    WeakRef<SceneObject> rawPointerPress;
    WeakRef<SceneObject> currentRaycast;
    // Borrowed, not owned; null until set.
    Camera* pressEventCamera = nullptr;
    bool eligibleForClick = false;
    bool pressed = false;
    bool dragging = false;
    // The one flag that starts true, so resetting the state by clearing every flag would change
    // its default.
    bool useDragThreshold = true;
    int clickCount = 0;
    bool used = false;

    // Only raises the flag. Nothing here stops delivery or lowers it again, so the code that
    // passes the data around has to test it.
    void Use() { used = true; }
};

class IPointerDownHandler {
public:
    // Virtual here and in the other interfaces, so that deleting an object through a handler
    // pointer runs its full destructor.
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData&) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData&) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData&) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData&) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData&) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData&) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData&) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData&) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

enum class KeyCode { None, Backspace, Delete, Return, Escape, Left, Right, Home, End, Tab };

// Keyboard input for the selected object (input fields).
class IKeyboardHandler {
public:
    virtual ~IKeyboardHandler() = default;
    // A character can take up to four bytes in UTF-8, so the string's size is not a character
    // count.
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnKey(KeyCode key) = 0;
};

} // namespace Engine
