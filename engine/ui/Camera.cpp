/*
 * Derives the camera's width-to-height ratio from the current screen size.
 */
#include "engine/ui/Camera.h"

#include "engine/ui/Screen.h"

namespace Engine {

float Camera::Aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

} // namespace Engine
