#pragma once

#include "engine/scene/SceneObject.h"

#include <glm/vec2.hpp>

#include <string>

namespace Quorvanel::Zolto {

// The look the double-crowns popups share: a dimmed backdrop over the screen and a rounded card
// "Panel" in its middle with a white "Title".
struct DoubleCrownsPopupPanel {
    // Adds both under the popup's object, the title in the words of its term (`title` its fallback); returns
    // the card's object, where the popup adds the rest.
    static Engine::SceneObject* Add(Engine::SceneObject* popup, glm::vec2 cardSize,
                                    const std::string& titleTerm, const std::string& title,
                                    float titleFontSize, float titleCentreY);
};

} // namespace Quorvanel::Zolto
