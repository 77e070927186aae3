/*
 * Builds the small parts that pack cards share: images that let taps through, a discount badge and
 * a particle burst. The badge is created hidden and without text; ShowDiscount fills it later and
 * switches it on or off.
 */
#include "game/shop/ShopPackLook.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

#include <algorithm>

namespace Quorvanel::Zolto {

using Engine::UIFactory;

Engine::SceneObject* ShopPackLook::Decoration(Engine::SceneObject* object) {
    if (auto* image = object->GetComponent<Engine::Image>())
        image->raycastTarget = false;
    return object;
}

Engine::SceneObject* ShopPackLook::AddDiscountPellet(Engine::SceneObject* parent, glm::vec2 centre,
                                                     glm::vec2 size, int fontSize) {
    // Half the shorter side as corner radius makes a circle of a 130 by 130 badge and gives a
    // wider one fully rounded ends.
    auto* pellet = Decoration(
        UIFactory::CreateBox(parent, "DiscountPellet", centre, size, Pellet(), std::min(size.x, size.y) / 2));
    auto* text = UIFactory::AddText(pellet, "Text", "", fontSize, Engine::Color::White());
    text->fontStyle = Engine::FontStyle::Bold;
    pellet->SetActive(false);
    return pellet;
}

void ShopPackLook::ShowDiscount(Engine::SceneObject* pellet, const std::string& discount) {
    // A null pellet is ignored, so a card without a badge can make the same call.
    if (pellet == nullptr)
        return;
    pellet->SetActive(!discount.empty());
    if (auto* text = pellet->GetComponentInChildren<Engine::Text>(true))
        text->SetText(discount);
}

Engine::UIParticleSystem* ShopPackLook::AddClickParticles(Engine::SceneObject* parent) {
    auto* holder = UIFactory::CreateObject("ClickParticles", parent);
    UIFactory::PlaceCentered(holder, {0, 0}, {10, 10});
    auto* particles = holder->AddComponent<Engine::UIParticleSystem>();
    particles->color = Gold();
    particles->lifetime = 0.5f;
    particles->speed = 520.0f;
    return particles;
}

} // namespace Quorvanel::Zolto
