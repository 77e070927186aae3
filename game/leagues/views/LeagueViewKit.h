#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include "game/leagues/UserRank.h"
#include "game/presentation/UiTheme.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
class Image;
class Button;
class ScrollRect;
} // namespace Engine

namespace Quorvanel::Common {
class Sound;
}

namespace Quorvanel::Zolto {

class SoundsList;

// The league screens' own placing helpers and sounds over the game's theme (palette from `UiTheme`).
struct LeagueViewKit : UiTheme {
    using SoundSlot = const Common::Sound* (SoundsList::*)() const;
    // Plays the sound of the slot; the play id, empty when the sound could not play.
    static std::string PlaySound(SoundSlot slot);
    static void StopSound(SoundSlot slot, const std::string& playID, float fadeOut);

    static constexpr float ROW_HEIGHT = 150;
    static constexpr float ROW_SPACING = 14;
    static constexpr Engine::Color Card() { return Ocean(); }

    // The first row of the local player, null without one.
    static UserRankPtr LocalRow(const std::vector<UserRankPtr>& rows);
    static int LocalIndex(const std::vector<UserRankPtr>& rows);

    // Anchors the object at `anchor` of its parent (both corners) and places its centre there plus `offset`.
    static Engine::SceneObject* Place(Engine::SceneObject* object, glm::vec2 anchor, glm::vec2 offset,
                                      glm::vec2 size);
    static Engine::Text* AddLabel(Engine::SceneObject* parent, const std::string& name,
                                  const std::string& text, float fontSize, Engine::Color color,
                                  glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, bool bold = false,
                                  Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
    // A stretched object inset by `inset` on every side.
    static Engine::SceneObject* Inset(Engine::SceneObject* parent, const std::string& name, float inset);
    // A clamped vertical scroll view stretched over `parent` (masking its content "Content", top-anchored).
    static Engine::ScrollRect* AddScrollView(Engine::SceneObject* parent, const std::string& name);
    static Engine::Button* AddButton(Engine::SceneObject* parent, const std::string& name,
                                     const std::string& label, glm::vec2 centre, glm::vec2 size,
                                     Engine::Color background, Engine::Color textColor, float fontSize);
};

} // namespace Quorvanel::Zolto
