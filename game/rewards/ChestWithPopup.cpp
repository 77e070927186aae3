/*
 * Draws a chest from two coloured boxes, an info badge and a clear button on top, and opens a
 * ChestInfoPopup when tapped. Create builds the objects and wires the weak references; the owner
 * then sets rewards, sprites and flags. The rewards are read at the tap, so later changes show up
 * in the next popup, while the badge's flag is read once in Start.
 */
#include "game/rewards/ChestWithPopup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIManager.h"
#include "game/presentation/UiTheme.h"
#include "game/rewards/ChestInfoPopup.h"

namespace Quorvanel::Zolto {

ChestWithPopup* ChestWithPopup::Create(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                       glm::vec2 size) {
    Engine::SceneObject* object = Engine::UIFactory::CreateObject(name, parent);
    Engine::UIFactory::PlaceCentered(object, centre, size);
    auto* bottom = Engine::UIFactory::CreateObject("Bottom", object);
    // For a height of 100 the body runs from -45 to 15 and the lid from 8 to 42, so they overlap
    // by 7 and no gap shows.
    Engine::UIFactory::PlaceCentered(bottom, {0, -size.y * 0.15f}, {size.x, size.y * 0.6f});
    auto* bottomImage = Engine::UIFactory::AddImage(bottom, UiTheme::Copper(), 10);
    auto* top = Engine::UIFactory::CreateObject("Top", object);
    Engine::UIFactory::PlaceCentered(top, {0, size.y * 0.25f}, {size.x * 1.06f, size.y * 0.34f});
    auto* topImage = Engine::UIFactory::AddImage(top, UiTheme::Amber(), 14);
    auto* info = Engine::UIFactory::CreateObject("Info", object);
    // Both sides derive from the width, and the corner radius is half a side, which makes the
    // badge round for any chest proportions.
    Engine::UIFactory::PlaceCentered(info, {size.x * 0.45f, size.y * 0.45f}, {size.x * 0.3f, size.x * 0.3f});
    Engine::UIFactory::AddImage(info, UiTheme::Accent(), size.x * 0.15f);
    Engine::UIFactory::AddText(info, "Label", "i", size.x * 0.22f, Engine::Color::White());
    // Comes last so that it covers body, lid and badge: a tap on any of them reaches the one
    // button.
    auto* buttonObject = Engine::UIFactory::CreateStretched("Button", object);
    Engine::UIFactory::AddImage(buttonObject, Engine::Color::Clear());
    auto* chest = object->AddComponent<ChestWithPopup>();
    chest->chestButton = Engine::WeakRef<Engine::Button>(buttonObject->AddComponent<Engine::Button>());
    chest->chestTopImage = Engine::WeakRef<Engine::Image>(topImage);
    chest->chestBottomImage = Engine::WeakRef<Engine::Image>(bottomImage);
    chest->infoIndicator = Engine::WeakRef<Engine::SceneObject>(info);
    // The chest's own rectangle is the default anchor for the popup; the field is public and can
    // point elsewhere.
    chest->infoPopupPosition =
        Engine::WeakRef<Engine::RectTransform>(object->GetComponent<Engine::RectTransform>());
    return chest;
}

void ChestWithPopup::SetSprites(Engine::SpritePtr bottom, Engine::SpritePtr top) {
    if (!bottom || !top)
        return;
    if (auto* image = chestBottomImage.Get()) {
        image->sprite = std::move(bottom);
        // White replaces the copper and amber fills, which would otherwise tint the sprites.
        image->color = Engine::Color::White();
    }
    if (auto* image = chestTopImage.Get()) {
        image->sprite = std::move(top);
        image->color = Engine::Color::White();
    }
}

void ChestWithPopup::ShowTop() {
    if (auto* image = chestTopImage.Get())
        image->Owner().SetActive(true);
}

void ChestWithPopup::RemoveTop() {
    if (auto* image = chestTopImage.Get())
        image->Owner().SetActive(false);
}

bool ChestWithPopup::IsTopShown() const {
    const auto* image = chestTopImage.Get();
    // Reads the lid's own flag, so a lid under a hidden parent can still count as shown. A lid
    // that no longer exists counts as removed.
    return image != nullptr && image->Owner().ActiveSelf();
}

void ChestWithPopup::OnChestButtonClicked() {
    if (!showPopup)
        return;
    auto* popup = Common::UIManager::AddPopup<ChestInfoPopup>(ChestInfoPopup::TEMPLATE_PATH);
    const auto* place = infoPopupPosition.Get();
    // Without an anchor the popup falls back to the world origin.
    const glm::vec2 position = place != nullptr ? place->WorldRect().center() : glm::vec2(0, 0);
    // Initialize comes before opening, so the box is filled and placed when it appears. The
    // handler doesn't wait for the close.
    popup->Initialize(position, rewards)->OpenAndWaitClose().Forget();
}

void ChestWithPopup::Start() {
    if (auto* indicator = infoIndicator.Get())
        indicator->SetActive(showIndicator);
    if (auto* button = chestButton.Get())
        clickSubscription_ = button->OnClick().Subscribe([this] { OnChestButtonClicked(); });
}

void ChestWithPopup::OnDestroy() { clickSubscription_.Reset(); }

} // namespace Quorvanel::Zolto
