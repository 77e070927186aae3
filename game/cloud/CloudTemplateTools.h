#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <string>

namespace Quorvanel::Zolto::CloudTemplateTools {

// The look shared by the cloud-save and sign-in templates, laid out for the 1080 x 1920 reference
// canvas: a dimmed backdrop, a rounded card, texts and buttons placed by their centre.
inline const Engine::Color CARD = Engine::Color::FromBytes(32, 48, 86);
inline const Engine::Color PANEL = Engine::Color::FromBytes(46, 66, 112);
inline const Engine::Color ACCENT = Engine::Color::FromBytes(255, 196, 0);
inline const Engine::Color CONFIRM = Engine::Color::FromBytes(60, 180, 90);
inline const Engine::Color NEUTRAL = Engine::Color::FromBytes(220, 226, 240);

// The backdrop over the whole screen and the card of the given size in the middle.
Engine::SceneObject* AddCard(Engine::SceneObject* popup, glm::vec2 size);
Engine::Text* AddLabel(Engine::SceneObject* parent, const std::string& name, const std::string& text,
                       float fontSize, glm::vec2 centre, glm::vec2 size,
                       Engine::Color color = Engine::Color::White());
Engine::Button* AddButton(Engine::SceneObject* parent, const std::string& name, const std::string& label,
                          Engine::Color background, Engine::Color textColor, glm::vec2 centre, glm::vec2 size,
                          float fontSize = 48);

} // namespace Quorvanel::Zolto::CloudTemplateTools
