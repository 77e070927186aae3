#pragma once

#include "engine/ui/Color.h"

#include <glm/vec2.hpp>

#include <string>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
class UIParticleSystem;
} // namespace Engine

namespace Quorvanel::Zolto {

// The one look of the game's code-built screens, laid out for the 1080 x 1920 reference of the UI root:
// the palette, the text sizes, the panel, label and button builders and the names of the icons. Every
// template and feature kit reads its colours here; a kit adds only what is its own.
struct UiTheme {
    // --- palette
    // the action colour: main buttons, highlights, rewards
    static constexpr Engine::Color Gold() { return {1.0f, 0.76f, 0.16f, 1}; }
    static constexpr Engine::Color GoldPale() { return {1.0f, 0.93f, 0.62f, 1}; }
    // text and marks on gold
    static constexpr Engine::Color Ink() { return {0.25f, 0.12f, 0.0f, 1}; }
    // backgrounds, from the darkest
    static constexpr Engine::Color Midnight() { return {0.03f, 0.05f, 0.18f, 1}; }
    static constexpr Engine::Color Night() { return {0.09f, 0.1f, 0.19f, 1}; }
    static constexpr Engine::Color Navy() { return {0.07f, 0.1f, 0.28f, 1}; }
    static constexpr Engine::Color Inset() { return {0.04f, 0.1f, 0.2f, 1}; }
    static constexpr Engine::Color Deep() { return {0.07f, 0.16f, 0.3f, 1}; }
    static constexpr Engine::Color Ocean() { return {0.1f, 0.22f, 0.42f, 1}; }
    static constexpr Engine::Color Card() { return {0.13f, 0.18f, 0.45f, 1}; }
    static constexpr Engine::Color CardDark() { return {0.09f, 0.13f, 0.36f, 1}; }
    static constexpr Engine::Color Steel() { return {0.25f, 0.45f, 0.7f, 1}; }
    static constexpr Engine::Color Quiet() { return {0.2f, 0.38f, 0.6f, 1}; }
    // light texts on dark backgrounds
    static constexpr Engine::Color Soft() { return {0.82f, 0.87f, 1.0f, 1}; }
    static constexpr Engine::Color Snow() { return {0.95f, 0.97f, 1.0f, 1}; }
    static constexpr Engine::Color Mist() { return {0.85f, 0.85f, 0.85f, 1}; }
    // accents
    static constexpr Engine::Color Accent() { return {0.2f, 0.55f, 0.95f, 1}; }
    static constexpr Engine::Color Rim() { return {0.35f, 0.62f, 0.95f, 1}; }
    static constexpr Engine::Color Player() { return {0.25f, 0.72f, 1.0f, 1}; }
    static constexpr Engine::Color Success() { return {0.3f, 0.8f, 0.4f, 1}; }
    static constexpr Engine::Color Danger() { return {0.92f, 0.22f, 0.28f, 1}; }
    static constexpr Engine::Color Coral() { return {0.95f, 0.38f, 0.38f, 1}; }
    static constexpr Engine::Color Orange() { return {0.95f, 0.55f, 0.15f, 1}; }
    static constexpr Engine::Color Amber() { return {0.95f, 0.66f, 0.2f, 1}; }
    static constexpr Engine::Color Bronze() { return {0.8f, 0.5f, 0.25f, 1}; }
    static constexpr Engine::Color Wood() { return {0.55f, 0.3f, 0.12f, 1}; }
    static constexpr Engine::Color Silver() { return {0.78f, 0.82f, 0.9f, 1}; }
    static constexpr Engine::Color Muted() { return {0.45f, 0.42f, 0.52f, 1}; }
    static constexpr Engine::Color Slate() { return {0.3f, 0.3f, 0.35f, 1}; }
    static constexpr Engine::Color Charcoal() { return {0.15f, 0.15f, 0.2f, 1}; }
    static constexpr Engine::Color Haze() { return {0.45f, 0.5f, 0.7f, 1}; }
    static constexpr Engine::Color Mint() { return {0.47f, 0.9f, 0.47f, 1}; }
    static constexpr Engine::Color Jade() { return {0.36f, 0.85f, 0.55f, 1}; }
    static constexpr Engine::Color Crimson() { return {0.75f, 0.2f, 0.2f, 1}; }
    static constexpr Engine::Color Copper() { return {0.7f, 0.4f, 0.15f, 1}; }
    // the shop's cards
    static constexpr Engine::Color Cobalt() { return {0.16f, 0.3f, 0.62f, 1}; }
    static constexpr Engine::Color Indigo() { return {0.2f, 0.24f, 0.55f, 1}; }
    static constexpr Engine::Color Plum() { return {0.36f, 0.16f, 0.6f, 1}; }
    static constexpr Engine::Color PlumDeep() { return {0.26f, 0.1f, 0.45f, 1}; }
    // the events' violet family
    static constexpr Engine::Color Violet() { return {0.27f, 0.14f, 0.5f, 1}; }
    static constexpr Engine::Color VioletDeep() { return {0.16f, 0.07f, 0.32f, 1}; }
    static constexpr Engine::Color Lavender() { return {0.88f, 0.82f, 1.0f, 1}; }
    // veils: the dimmed screen behind a popup, a soft shadow, white at zero alpha (a fade's start)
    static constexpr Engine::Color Veil() { return {0, 0, 0, 0.7f}; }
    static constexpr Engine::Color Shade() { return {0, 0, 0, 0.3f}; }
    static constexpr Engine::Color Transparent() { return {1, 1, 1, 0}; }

    // --- text sizes (reference pixels)
    static constexpr float TITLE_SIZE = 64;
    static constexpr float HEADING_SIZE = 48;
    static constexpr float BODY_SIZE = 40;
    static constexpr float CAPTION_SIZE = 30;

    // --- icon names of `Engine::Icons`
    static constexpr const char* ICON_LOCK = "lock";
    static constexpr const char* ICON_TROPHY = "emoji_events";
    static constexpr const char* ICON_SETTINGS = "settings";
    static constexpr const char* ICON_ADD = "add";
    static constexpr const char* ICON_CLOSE = "close";
    static constexpr const char* ICON_INFO = "info";
    // The mark of a button that plays a rewarded ad.
    static constexpr const char* ICON_AD = "play_arrow";

    // --- builders
    // An object centred at `centre` of its parent's middle.
    static Engine::SceneObject* Box(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                    glm::vec2 size);
    // A rounded panel that lets touches through.
    static Engine::Image* Panel(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                glm::vec2 size, Engine::Color color, float corner = 0.0f);
    // A centred text in its holder `name`; the text is the holder's child "Text".
    static Engine::Text* Label(Engine::SceneObject* parent, const std::string& name, const std::string& text,
                               float fontSize, Engine::Color color, glm::vec2 centre, glm::vec2 size,
                               bool bold = false);
    // A pill button with a bold label.
    static Engine::Button* Button(Engine::SceneObject* parent, const std::string& name,
                                  const std::string& label, Engine::Color background, Engine::Color textColor,
                                  float fontSize, glm::vec2 centre, glm::vec2 size);
    // A horizontal bar filled from the left: the track under it and the fill image returned.
    static Engine::Image* Bar(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                              glm::vec2 size, Engine::Color fill);
    // The text shrinks, down to half its size, where it would not fit its box (a title in a long language);
    // answers the text.
    static Engine::Text* ShrinkToFit(Engine::Text* text);
    // Gold and white sparks drawn in the UI, leaving from `centre`: a burst when played without a rate, a
    // flow while playing with one.
    static Engine::UIParticleSystem* Sparks(Engine::SceneObject* parent, const std::string& name,
                                            glm::vec2 centre, float lifetime, float rate);
    // Plays sparks: a system with a rate flows until stopped, one without bursts `burst` particles once.
    // Nothing without a system.
    static void PlaySparks(Engine::UIParticleSystem* sparks, int burst);
    // An icon of `Engine::Icons` by name, tinted, keeping its proportions; it lets touches through.
    static Engine::Image* Icon(Engine::SceneObject* parent, const std::string& name,
                               const std::string& iconName, glm::vec2 centre, glm::vec2 size,
                               Engine::Color tint = Engine::Color::White());
};

} // namespace Quorvanel::Zolto
