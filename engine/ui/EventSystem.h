#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/PointerEventData.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace Engine {

// The UI input dispatcher: turns pointer and keyboard input into UI events on the graphics hit
// in drawing order. One is current (the last enabled); disabled, it ignores all input, which
// locks the whole UI.
class EventSystem : public Component {
public:
    static EventSystem* Current() { return current_.Get(); }

    float pixelDragThreshold = 10.0f;

    // Input entry points (the window backend and the test driver). They return whether the
    // dispatcher took the input (false when it is disabled or absent).
    bool PointerDown(glm::vec2 screenPosition, int pointerId = 0);
    bool PointerMove(glm::vec2 screenPosition, int pointerId = 0);
    bool PointerUp(glm::vec2 screenPosition, int pointerId = 0);
    bool Scroll(glm::vec2 screenPosition, glm::vec2 delta);
    bool TextInput(const std::string& utf8);
    bool KeyDown(KeyCode key);

    SceneObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(SceneObject* object);
    bool IsPointerOverGameObject(int pointerId = 0) const;
    bool IsPointerPressed(int pointerId = 0) const;
    // The pressed pointer of the lowest id (the mouse, or the first finger); none when nothing is down.
    const PointerEventData* FirstPressedPointer() const;

    // Polling of the primary pointer (id 0), whatever the dispatcher does with it: input that arrives
    // between frames counts for the frame that follows, so a component's Update sees it once.
    static bool PrimaryPointerPressedThisFrame();
    static bool PrimaryPointerReleasedThisFrame();
    // The frame that input arriving now counts for.
    static std::int64_t InputFrame();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    SceneObject* HitObject(glm::vec2 screenPosition);
    void UpdateHover(PointerEventData& data, SceneObject* hit);

    std::map<int, PointerEventData> pointers_;
    WeakRef<SceneObject> selected_;
    static inline WeakRef<EventSystem> current_;
    static void RecordPrimaryPointer(int pointerId, bool down);
    static void ResetPrimaryPointerFrames();
    static inline std::int64_t primaryPressedFrame_ = -1;
    static inline std::int64_t primaryReleasedFrame_ = -1;
};

} // namespace Engine
