/*
 * Decides which SDL finger events reach the UI and under which pointer id, with active_ holding
 * the accepted finger between its down and its up while multi-touch is off.
 */
#include "engine/sdl/TouchPointers.h"

namespace Engine {

// Pointer 0 is the mouse; fingers are 1 and up.
int TouchPointers::PointerOf(SDL_FingerID finger) { return 1 + static_cast<int>(finger % 1000); }

std::optional<int> TouchPointers::OnDown(SDL_FingerID finger) {
    if (multiTouchEnabled_)
        return PointerOf(finger);
    if (active_)
        return std::nullopt;
    active_ = finger;
    return PointerOf(finger);
}

std::optional<int> TouchPointers::OnMove(SDL_FingerID finger) const {
    if (multiTouchEnabled_ || active_ == finger)
        return PointerOf(finger);
    return std::nullopt;
}

std::optional<int> TouchPointers::OnUp(SDL_FingerID finger) {
    // Tested before the setting, so a finger accepted with multi-touch off still frees active_ if
    // multi-touch is turned on before it lifts.
    if (active_ == finger) {
        active_.reset();
        return PointerOf(finger);
    }
    if (multiTouchEnabled_)
        return PointerOf(finger);
    return std::nullopt;
}

} // namespace Engine
