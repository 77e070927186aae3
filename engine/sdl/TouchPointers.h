#pragma once

#include <SDL2/SDL.h>

#include <optional>

namespace Engine {

// Turns the window's fingers into UI pointer ids. With multi-touch on, every finger is its own
// pointer. With it off, one finger at a time is a pointer: the first finger down until it lifts;
// the others are ignored from their down to their up, even when the first lifts meanwhile.
class TouchPointers {
public:
    // Process-wide, as the device's setting: the start-up turns it off. On by default.
    static void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }
    static bool MultiTouchEnabled() { return multiTouchEnabled_; }

    // The pointer id of this finger event, or nothing when the event is to be ignored.
    std::optional<int> OnDown(SDL_FingerID finger);
    std::optional<int> OnMove(SDL_FingerID finger) const;
    std::optional<int> OnUp(SDL_FingerID finger);

private:
    static int PointerOf(SDL_FingerID finger);

    static inline bool multiTouchEnabled_ = true;
    std::optional<SDL_FingerID> active_;
};

} // namespace Engine
