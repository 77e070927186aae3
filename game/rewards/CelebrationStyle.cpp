/*
 * Builds the parts of the celebration popups: backdrop, rimmed panel, labels, two kinds of button
 * and the continue strip. Each function creates its object under the given parent, places it by
 * centre and size and returns it for further wiring, except AddBackdrop, which draws on the popup
 * object itself. Click handlers are left to the caller, apart from the ContinueButton component on
 * the strip.
 */
#include "game/rewards/CelebrationStyle.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/widgets/ContinueButton.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

namespace {

// A button without a text is left as it is.
void BoldLabelOf(Engine::Button* button) {
    if (auto* label = button->Owner().GetComponentInChildren<Engine::Text>(true))
        label->fontStyle = Engine::FontStyle::Bold;
}

} // namespace

void CelebrationStyle::AddBackdrop(Engine::SceneObject* popup, float alpha) {
    // The image goes on the popup's own object, so it takes that object's size and needs no
    // placing. Only the opacity varies between popups.
    Engine::UIFactory::AddImage(popup, Engine::Color(0.01f, 0.03f, 0.08f, alpha));
}

Engine::SceneObject* CelebrationStyle::AddPanel(Engine::SceneObject* parent, const std::string& name,
                                                glm::vec2 centre, glm::vec2 size, Engine::Color fill) {
    auto* rim = Engine::UIFactory::CreateObject(name, parent);
    Engine::UIFactory::PlaceCentered(Engine::UIFactory::AddImage(rim, PanelRim(), 56), centre, size);
    auto* body = Engine::UIFactory::CreateObject("Body", rim);
    // The body is 12 smaller in each direction, which leaves a rim of 6 on every side: a 600 x 400
    // panel gets a body of 588 x 388. The radius drops by the same 6, from 56 to 50, so the rim
    // keeps its width around the corners.
    Engine::UIFactory::PlaceCentered(Engine::UIFactory::AddImage(body, fill, 50), {0, 0},
                                     {size.x - 12, size.y - 12});
    // Callers get the rim, so what they add to the panel becomes a sibling of "Body", not its
    // child.
    return rim;
}

Engine::Text* CelebrationStyle::AddLabel(Engine::SceneObject* parent, const std::string& name,
                                         const std::string& text, float fontSize, Engine::Color color,
                                         glm::vec2 centre, glm::vec2 size, bool bold) {
    // The text sits directly under parent and carries the name itself, unlike UiTheme::Label,
    // which wraps it in a holder.
    auto* label = Engine::UIFactory::AddText(parent, name, text, fontSize, color);
    Engine::UIFactory::PlaceCentered(label, centre, size);
    if (bold)
        label->fontStyle = Engine::FontStyle::Bold;
    return label;
}

Engine::Button* CelebrationStyle::AddGoldButton(Engine::SceneObject* parent, const std::string& name,
                                                const std::string& label, glm::vec2 centre, glm::vec2 size,
                                                float fontSize) {
    auto* button = Engine::UIFactory::CreateButton(parent, name, label, Gold(), GoldText(), fontSize);
    Engine::UIFactory::PlaceCentered(button, centre, size);
    BoldLabelOf(button);
    return button;
}

// Differs from the gold button only in its colours, so the two can stand side by side as main and
// secondary choice.
Engine::Button* CelebrationStyle::AddQuietButton(Engine::SceneObject* parent, const std::string& name,
                                                 const std::string& label, glm::vec2 centre, glm::vec2 size,
                                                 float fontSize) {
    auto* button = Engine::UIFactory::CreateButton(parent, name, label, UiTheme::Quiet(),
                                                   Engine::Color::White(), fontSize);
    Engine::UIFactory::PlaceCentered(button, centre, size);
    BoldLabelOf(button);
    return button;
}

Engine::Button* CelebrationStyle::AddContinueStrip(Engine::SceneObject* parent, glm::vec2 centre,
                                                   glm::vec2 size) {
    // White at 0.06 alpha leaves the strip barely visible, while the whole area given by size
    // belongs to the button.
    auto* button = Engine::UIFactory::CreateButton(parent, "Continue", "Touch to Continue",
                                                   Engine::Color(1, 1, 1, 0.06f), Soft(), 48);
    Engine::UIFactory::PlaceCentered(button, centre, size);
    auto* handler = button->Owner().AddComponent<Common::ContinueButton>();
    // The component is handed the button's own label through a weak reference, so it doesn't keep
    // the text alive.
    handler->text = Engine::WeakRef<Engine::Text>(button->Owner().GetComponentInChildren<Engine::Text>(true));
    return button;
}

} // namespace Quorvanel::Zolto
