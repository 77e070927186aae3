#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/TextLayout.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace Engine {

class SceneObject;
class Component;
class Image;
class Text;
class Button;
class Canvas;

// Builds UI objects by code (what the templates' builder functions use).
struct UIFactory {
    // An object with a rectangle under a parent (keeping local values).
    static SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
    // A root canvas scaled for the portrait reference resolution, with a raycaster.
    static SceneObject* CreateRootCanvas(const std::string& name);
    // The UI input dispatcher object ("EventSystem").
    static SceneObject* CreateEventSystem();
    // A child stretched over its parent.
    static SceneObject* CreateStretched(const std::string& name, SceneObject* parent);
    // Anchors the object's rectangle to its parent's centre, with the given centre offset and size.
    static void PlaceCentered(SceneObject* object, glm::vec2 centre, glm::vec2 size);
    static void PlaceCentered(Component* component, glm::vec2 centre, glm::vec2 size);
    static Image* AddImage(SceneObject* object, Color color, float cornerRadius = 0.0f);
    // A child text stretched over the parent.
    static Text* AddText(SceneObject* parent, const std::string& name, const std::string& text,
                         float fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleCenter);
    // A box of one colour named `name`, centred on its parent at `centre` with `size`.
    static SceneObject* CreateBox(SceneObject* parent, const std::string& name, glm::vec2 centre,
                                  glm::vec2 size, Color color, float cornerRadius = 0.0f);
    // A text in its own holder `name`, centred on the parent at `centre` in a `box`; the text is the
    // holder's child "Text".
    static Text* CreateLabel(SceneObject* parent, const std::string& name, const std::string& text,
                             float fontSize, Color color, glm::vec2 centre, glm::vec2 box,
                             TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = false);
    // A button with a rounded background and a centred label child "Text", finished by the installed
    // button finisher.
    static Button* CreateButton(SceneObject* parent, const std::string& name, const std::string& label,
                                Color background, Color textColor, float fontSize = 40.0f);

    // What every button of CreateButton gets besides its look (the game's click sound); installed by
    // the composition root before any template is built, kept across test resets like the templates.
    // Empty: nothing more.
    using ButtonFinisher = std::function<void(Button&)>;
    static void SetButtonFinisher(ButtonFinisher finisher);
};

} // namespace Engine
