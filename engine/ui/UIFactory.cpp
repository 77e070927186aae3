/*
 * Assembles UI objects from components, the larger builders resting on the smaller ones.
 * CreateObject supplies the RectTransform that the placing functions need, and boxes, labels and
 * buttons then add their image or text on top. The one piece of shared state is the button
 * finisher, which CreateButton reads at each call, so a finisher installed later does not touch
 * buttons already made.
 */
#include "engine/ui/UIFactory.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// A function-local static is built on first use, so installing a finisher does not depend on the
// initialisation order of globals.
UIFactory::ButtonFinisher& InstalledButtonFinisher() {
    static UIFactory::ButtonFinisher finisher;
    return finisher;
}

} // namespace

void UIFactory::SetButtonFinisher(ButtonFinisher finisher) {
    InstalledButtonFinisher() = std::move(finisher);
}

SceneObject* UIFactory::CreateObject(const std::string& name, SceneObject* parent) {
    SceneObject* object = SceneObject::Create(name, parent);
    object->AddComponent<RectTransform>();
    return object;
}

SceneObject* UIFactory::CreateRootCanvas(const std::string& name) {
    SceneObject* root = CreateObject(name);
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();
    return root;
}

// Made directly from SceneObject, so unlike the other objects here it gets no RectTransform from
// the factory.
SceneObject* UIFactory::CreateEventSystem() {
    SceneObject* object = SceneObject::Create("EventSystem");
    object->AddComponent<EventSystem>();
    return object;
}

SceneObject* UIFactory::CreateStretched(const std::string& name, SceneObject* parent) {
    SceneObject* object = CreateObject(name, parent);
    object->GetComponent<RectTransform>()->Stretch();
    return object;
}

// The object must already have a RectTransform, since the pointer is used unchecked. With both
// anchors on the same point the size delta is the whole size, not an addition to the parent's
// extent: a size of {400, 120} stays so whatever the parent measures.
void UIFactory::PlaceCentered(SceneObject* object, glm::vec2 centre, glm::vec2 size) {
    auto* rect = object->GetComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(centre);
}

void UIFactory::PlaceCentered(Component* component, glm::vec2 centre, glm::vec2 size) {
    PlaceCentered(&component->Owner(), centre, size);
}

Image* UIFactory::AddImage(SceneObject* object, Color color, float cornerRadius) {
    auto* image = object->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    return image;
}

Text* UIFactory::AddText(SceneObject* parent, const std::string& name, const std::string& text,
                         float fontSize, Color color, TextAnchor alignment) {
    // The text gets its own child object, stretched so that the alignment works within the
    // parent's full rectangle.
    SceneObject* object = CreateStretched(name, parent);
    auto* label = object->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    return label;
}

SceneObject* UIFactory::CreateBox(SceneObject* parent, const std::string& name, glm::vec2 centre,
                                  glm::vec2 size, Color color, float cornerRadius) {
    SceneObject* object = CreateObject(name, parent);
    PlaceCentered(object, centre, size);
    AddImage(object, color, cornerRadius);
    return object;
}

Text* UIFactory::CreateLabel(SceneObject* parent, const std::string& name, const std::string& text,
                             float fontSize, Color color, glm::vec2 centre, glm::vec2 box,
                             TextAnchor alignment, bool bold) {
    // The holder carries position and size while the text merely fills it. The returned label is
    // the child, so moving the whole label means moving its parent object.
    SceneObject* holder = CreateObject(name, parent);
    PlaceCentered(holder, centre, box);
    Text* label = AddText(holder, "Text", text, fontSize, color, alignment);
    if (bold)
        label->fontStyle = FontStyle::Bold;
    return label;
}

Button* UIFactory::CreateButton(SceneObject* parent, const std::string& name, const std::string& label,
                                Color background, Color textColor, float fontSize) {
    SceneObject* object = CreateObject(name, parent);
    // A starting size; the button is not positioned here, so the caller places it and may resize
    // it.
    object->GetComponent<RectTransform>()->SetSizeDelta({400, 120});
    AddImage(object, background, 24.0f);
    auto* button = object->AddComponent<Button>();
    AddText(object, "Text", label, fontSize, textColor);
    // Runs last, so the finisher finds the background, the button and its label in place. An empty
    // std::function tests false and is skipped, as calling it would throw.
    if (const auto& finish = InstalledButtonFinisher())
        finish(*button);
    return button;
}

} // namespace Engine
