#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/UiTheme.h"

#include <glm/glm.hpp>

#include <string>

namespace Quorvanel::Zolto::CloudTemplateTools {

// The look shared by the cloud-save and sign-in templates, laid out for the 1080 x 1920 reference
// canvas: a dimmed backdrop, a rounded card, texts and buttons placed by their centre.
// Their roles in the game's theme.
inline constexpr Engine::Color CARD = UiTheme::Deep();
inline constexpr Engine::Color PANEL = UiTheme::Ocean();
inline constexpr Engine::Color ACCENT = UiTheme::Gold();
inline constexpr Engine::Color CONFIRM = UiTheme::Success();
inline constexpr Engine::Color NEUTRAL = UiTheme::Soft();

// The backdrop over the whole screen and the card of the given size in the middle.
Engine::SceneObject* AddCard(Engine::SceneObject* popup, glm::vec2 size);
Engine::Text* AddLabel(Engine::SceneObject* parent, const std::string& name, const std::string& text,
                       float fontSize, glm::vec2 centre, glm::vec2 size,
                       Engine::Color color = Engine::Color::White());
Engine::Button* AddButton(Engine::SceneObject* parent, const std::string& name, const std::string& label,
                          Engine::Color background, Engine::Color textColor, glm::vec2 centre, glm::vec2 size,
                          float fontSize = UiTheme::HEADING_SIZE);

} // namespace Quorvanel::Zolto::CloudTemplateTools
