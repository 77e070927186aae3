/*
 * Builds the pieces of the match screens in code: bare boxes, filled panels, text labels and
 * buttons. Each builder creates its object under the parent through UIFactory, then has Place set
 * its rectangle from the anchor, position and size. Panel goes through Box, while Label and Button
 * place the object that the factory made for them.
 */
#include "game/matchengine/MatchLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Quorvanel::Zolto {

// The object must already have a RectTransform, as the pointer is used directly.
Engine::RectTransform* MatchLayout::Place(Engine::SceneObject* object, glm::vec2 anchor, glm::vec2 position,
                                          glm::vec2 size) {
    auto* rect = object->GetComponent<Engine::RectTransform>();
    // With both anchors on one point the rectangle does not stretch with its parent, so the size
    // delta is its full size: anchor (0.5, 0.5) and size (200, 80) give 200 by 80 at the parent's
    // centre, shifted by the position.
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

Engine::SceneObject* MatchLayout::Box(Engine::SceneObject* parent, const std::string& name, glm::vec2 anchor,
                                      glm::vec2 position, glm::vec2 size) {
    Engine::SceneObject* object = Engine::UIFactory::CreateObject(name, parent);
    Place(object, anchor, position, size);
    return object;
}

Engine::Image* MatchLayout::Panel(Engine::SceneObject* parent, const std::string& name, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size, Engine::Color color,
                                  float cornerRadius) {
    Engine::SceneObject* object = Box(parent, name, anchor, position, size);
    auto* image = Engine::UIFactory::AddImage(object, color, cornerRadius);
    // A decorative panel must not take the pointer from the controls it overlaps.
    image->raycastTarget = false;
    return image;
}

Engine::Text* MatchLayout::Label(Engine::SceneObject* parent, const std::string& name,
                                 const std::string& text, float fontSize, Engine::Color color,
                                 glm::vec2 anchor, glm::vec2 position, glm::vec2 size, bool bold) {
    Engine::Text* label = Engine::UIFactory::AddText(parent, name, text, fontSize, color);
    Place(&label->Owner(), anchor, position, size);
    label->raycastTarget = false;
    if (bold)
        label->fontStyle = Engine::FontStyle::Bold;
    return label;
}

Engine::Button* MatchLayout::Button(Engine::SceneObject* parent, const std::string& name,
                                    const std::string& label, Engine::Color background,
                                    Engine::Color textColor, float fontSize, glm::vec2 anchor,
                                    glm::vec2 position, glm::vec2 size) {
    Engine::Button* button =
        Engine::UIFactory::CreateButton(parent, name, label, background, textColor, fontSize);
    // Unlike Panel and Label, the raycast setting stays as the factory left it, since a button
    // needs the pointer.
    Place(&button->Owner(), anchor, position, size);
    return button;
}

} // namespace Quorvanel::Zolto
