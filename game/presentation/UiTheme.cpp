/*
 * Builds the basic widgets of the code-built screens. Box creates and centres an object, and the
 * panel, label and spark builders add their component to one; Bar and Icon in turn start from
 * Panel. Each builder returns the component a caller will want to change later, which isn't always
 * on the object that carries the given name.
 */
#include "game/presentation/UiTheme.h"

#include "engine/scene/SceneObject.h"
#include "engine/text/Icons.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIParticleSystem.h"

namespace Quorvanel::Zolto {

using Engine::UIFactory;

Engine::SceneObject* UiTheme::Box(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                  glm::vec2 size) {
    Engine::SceneObject* object = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(object, centre, size);
    return object;
}

Engine::UIParticleSystem* UiTheme::Sparks(Engine::SceneObject* parent, const std::string& name,
                                          glm::vec2 centre, float lifetime, float rate) {
    // The 10 x 10 box only gives the system a place in the layout; particle sizes and speed are
    // set separately below.
    auto* sparks = Box(parent, name, centre, {10, 10})->AddComponent<Engine::UIParticleSystem>();
    sparks->lifetime = lifetime;
    sparks->emissionRate = rate;
    sparks->startSize = 16.0f;
    sparks->endSize = 3.0f;
    sparks->speed = 260.0f;
    sparks->spread = 50.0f;
    sparks->colors = {Gold(), Engine::Color::White()};
    return sparks;
}

void UiTheme::PlaySparks(Engine::UIParticleSystem* sparks, int burst) {
    if (sparks == nullptr)
        return;
    sparks->Play();
    // A system with a rate of zero or less emits nothing by itself after Play, so the burst is
    // emitted by hand. With a positive rate, burst is ignored.
    if (sparks->emissionRate <= 0.0f)
        sparks->Emit(burst);
}

Engine::Image* UiTheme::Panel(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                              glm::vec2 size, Engine::Color color, float corner) {
    Engine::Image* image = UIFactory::AddImage(Box(parent, name, centre, size), color, corner);
    // Panels are decoration: as a raycast target, one lying over a button would take its touches.
    image->raycastTarget = false;
    return image;
}

Engine::Text* UiTheme::Label(Engine::SceneObject* parent, const std::string& name, const std::string& text,
                             float fontSize, Engine::Color color, glm::vec2 centre, glm::vec2 size,
                             bool bold) {
    // The returned text is a child of the box called name, so moving or hiding the whole label
    // means acting on its parent.
    Engine::Text* label = UIFactory::AddText(Box(parent, name, centre, size), "Text", text, fontSize, color,
                                             Engine::TextAnchor::MiddleCenter);
    label->raycastTarget = false;
    if (bold)
        label->fontStyle = Engine::FontStyle::Bold;
    return label;
}

Engine::Button* UiTheme::Button(Engine::SceneObject* parent, const std::string& name,
                                const std::string& label, Engine::Color background, Engine::Color textColor,
                                float fontSize, glm::vec2 centre, glm::vec2 size) {
    Engine::Button* button = UIFactory::CreateButton(parent, name, label, background, textColor, fontSize);
    UIFactory::PlaceCentered(&button->Owner(), centre, size);
    // The corner radius follows the height: a button 100 high gets corners of 30.
    if (auto* image = button->Owner().GetComponent<Engine::Image>())
        image->cornerRadius = size.y * 0.3f;
    if (auto* text = button->Owner().GetComponentInChildren<Engine::Text>(true))
        text->fontStyle = Engine::FontStyle::Bold;
    return button;
}

Engine::Image* UiTheme::Bar(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                            glm::vec2 size, Engine::Color fill) {
    // Half the height as radius makes the ends round: a bar 40 high gets 20. The fill uses the
    // same radius to match its track.
    Engine::Image* track = Panel(parent, name, centre, size, Midnight(), size.y / 2);
    // The fill is stretched over the track and so has its full size; progress changes only the
    // fill amount, not the width.
    Engine::SceneObject* fillObject = UIFactory::CreateStretched("Fill", &track->Owner());
    Engine::Image* image = UIFactory::AddImage(fillObject, fill, size.y / 2);
    image->raycastTarget = false;
    image->type = Engine::ImageType::Filled;
    image->fillMethod = Engine::FillMethod::Horizontal;
    // The bar starts empty. The caller raises the fill amount on the returned image, which is the
    // fill and not the track.
    image->SetFillAmount(0);
    return image;
}

Engine::Text* UiTheme::ShrinkToFit(Engine::Text* text) {
    // The limits come from the font size at this moment, so set that size before calling: 64 gives
    // a range of 32 to 64. A later change of fontSize doesn't move them. The text must not be
    // null.
    text->resizeTextMaxSize = text->fontSize;
    text->resizeTextMinSize = text->fontSize / 2;
    text->resizeTextForBestFit = true;
    return text;
}

Engine::Image* UiTheme::Icon(Engine::SceneObject* parent, const std::string& name,
                             const std::string& iconName, glm::vec2 centre, glm::vec2 size,
                             Engine::Color tint) {
    // Panel's default corner of 0 applies, and its colour serves as the sprite's tint.
    Engine::Image* image = Panel(parent, name, centre, size, tint);
    image->sprite = Engine::Icons::Get(iconName);
    image->preserveAspect = true;
    return image;
}

} // namespace Quorvanel::Zolto
