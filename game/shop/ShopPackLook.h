#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/UIParticleSystem.h"

#include <glm/glm.hpp>

#include <string>

namespace Quorvanel::Zolto {

// The shared look of the shop's pack cards: their colours, the discount pellet and the click burst.
struct ShopPackLook {
    static constexpr int CLICK_PARTICLES = 14;

    static constexpr Engine::Color Page() { return {0.07f, 0.1f, 0.24f, 1}; }
    static constexpr Engine::Color SimpleCard() { return {0.16f, 0.3f, 0.62f, 1}; }
    static constexpr Engine::Color CoinCard() { return {0.2f, 0.24f, 0.55f, 1}; }
    static constexpr Engine::Color BundleCard() { return {0.36f, 0.16f, 0.6f, 1}; }
    static constexpr Engine::Color BundleHeader() { return {0.26f, 0.1f, 0.45f, 1}; }
    static constexpr Engine::Color Gold() { return {1.0f, 0.8f, 0.2f, 1}; }
    static constexpr Engine::Color PriceButton() { return {0.32f, 0.8f, 0.36f, 1}; }
    static constexpr Engine::Color PriceText() { return {1, 1, 1, 1}; }
    static constexpr Engine::Color Pellet() { return {0.95f, 0.22f, 0.3f, 1}; }

    // Lets taps on the object's own image through to the card below; answers the object.
    static Engine::SceneObject* Decoration(Engine::SceneObject* object);
    // A red round badge "DiscountPellet" with a text child, hidden until a discount is shown.
    static Engine::SceneObject* AddDiscountPellet(Engine::SceneObject* parent, glm::vec2 centre);
    // Shown with the discount as its text when the discount is not empty; hidden otherwise.
    static void ShowDiscount(Engine::SceneObject* pellet, const std::string& discount);
    // A golden burst at the card's centre, played on taps.
    static Engine::UIParticleSystem* AddClickParticles(Engine::SceneObject* parent);
};

} // namespace Quorvanel::Zolto
