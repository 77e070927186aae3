/*
 * Builds and updates a badge that shows one bonus as a sprite with its name written on top. Create
 * makes the objects and stores weak references to the image and the label, which UpdateSprite
 * fills in whenever the bonus changes. A display can also be moved to another parent without
 * shifting on screen.
 */
#include "game/home/XpBonusDisplay.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/home/XpBonusManager.h"

namespace Quorvanel::Zolto {

XpBonusDisplay* XpBonusDisplay::Create(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                       float size) {
    auto* object = Engine::UIFactory::CreateObject(name, parent);
    Engine::UIFactory::PlaceCentered(object, centre, {size, size});
    auto* display = object->AddComponent<XpBonusDisplay>();
    auto* image = Engine::UIFactory::AddImage(object, Engine::Color::White());
    // Neither the image nor the label takes part in hit tests, so a tap on the badge reaches what
    // lies behind it.
    image->raycastTarget = false;
    display->spriteRenderer = Engine::WeakRef<Engine::Image>(image);
    // Text scales with the badge: a size of 200 gives a font size of 84 and a label box of 200 by
    // 120.
    auto* text = Engine::UIFactory::AddText(object, "Label", "", size * 0.42f, Engine::Color::White());
    Engine::UIFactory::PlaceCentered(text, {0, 0}, {size, size * 0.6f});
    text->fontStyle = Engine::FontStyle::Bold;
    text->raycastTarget = false;
    display->label = Engine::WeakRef<Engine::Text>(text);
    return display;
}

void XpBonusDisplay::UpdateSprite(const std::string& bonusName) {
    // Stored even if the image or label is gone, so BonusName reports the last bonus requested.
    bonusName_ = bonusName;
    if (auto* image = spriteRenderer.Get())
        image->sprite = XpBonusManager::GetSprite(bonusName);
    if (auto* text = label.Get())
        text->SetText(bonusName);
}

} // namespace Quorvanel::Zolto

namespace Quorvanel::Zolto {

void XpBonusDisplay::MoveUnderKeepingPlace(Engine::SceneObject& parent) {
    auto* rect = Owner().GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        Owner().SetParent(&parent, true);
        return;
    }
    // Has to be read before the parent changes, since afterwards it would describe the new place
    // instead of the one to restore.
    const glm::vec2 position = rect->Position();
    Owner().SetParent(&parent, false);
    rect->SetPosition(position);
}

} // namespace Quorvanel::Zolto
