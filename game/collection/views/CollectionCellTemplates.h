#pragma once

#include "engine/ui/Color.h"

#include <glm/glm.hpp>

#include <string>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Quorvanel::Zolto {

class CollectionAvatar;
class CollectionAvatar_DesignUpdate;
class CollectionDiceSkin;
class CollectionDiceSkin_DesignUpdate;

// The collection's item cells built by code, and the colours the collection's views share. A cell is
// a card with its picture, a gold rim while equipped, a veil while locked, the price or the unlock
// method, the level, the "NEW" badge, the red dot and the testers' unlock and re-lock buttons.
class CollectionCellTemplates {
public:
    static constexpr glm::vec2 CELL_SIZE{190, 220};

    static const Engine::Color PANEL;
    static const Engine::Color CARD;
    static const Engine::Color CELL;
    static const Engine::Color GOLD;
    static const Engine::Color PALE;

    static CollectionAvatar_DesignUpdate* BuildAvatarCell(Engine::SceneObject* parent,
                                                          const std::string& name, glm::vec2 centre,
                                                          glm::vec2 size = CELL_SIZE);
    static CollectionDiceSkin_DesignUpdate* BuildDiceSkinCell(Engine::SceneObject* parent,
                                                              const std::string& name, glm::vec2 centre,
                                                              glm::vec2 size = CELL_SIZE);
    // The classic cells: one strip with the unlock text in place of the price, level and method icon.
    static CollectionAvatar* BuildClassicAvatarCell(Engine::SceneObject* parent, const std::string& name,
                                                    glm::vec2 centre, glm::vec2 size = CELL_SIZE);
    static CollectionDiceSkin* BuildClassicDiceSkinCell(Engine::SceneObject* parent, const std::string& name,
                                                        glm::vec2 centre, glm::vec2 size = CELL_SIZE);
    // A bold label in its own holder, the text a child "Text".
    static Engine::Text* Label(Engine::SceneObject* parent, const std::string& name, const std::string& text,
                               float fontSize, Engine::Color color, glm::vec2 centre, glm::vec2 box);
};

} // namespace Quorvanel::Zolto
