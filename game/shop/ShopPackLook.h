#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/presentation/UiTheme.h"

#include <glm/glm.hpp>

#include <string>

namespace Quorvanel::Zolto {

// The shop's pack cards over the game's theme (palette from `UiTheme`): their card roles, the discount
// pellet and the click burst.
struct ShopPackLook : UiTheme {
    static constexpr int CLICK_PARTICLES = 14;

    static constexpr Engine::Color Page() { return Navy(); }
    static constexpr Engine::Color SimpleCard() { return Cobalt(); }
    static constexpr Engine::Color CoinCard() { return Indigo(); }
    static constexpr Engine::Color BundleCard() { return Plum(); }
    static constexpr Engine::Color BundleHeader() { return PlumDeep(); }
    static constexpr Engine::Color PriceButton() { return Success(); }
    static constexpr Engine::Color PriceText() { return Engine::Color::White(); }
    static constexpr Engine::Color Pellet() { return Danger(); }

    // Lets taps on the object's own image through to the card below; answers the object.
    static Engine::SceneObject* Decoration(Engine::SceneObject* object);
    // A red rounded badge "DiscountPellet" of `size` with a text child, hidden until a discount is shown:
    // round by default, a ribbon tag when wider than tall.
    static Engine::SceneObject* AddDiscountPellet(Engine::SceneObject* parent, glm::vec2 centre,
                                                  glm::vec2 size = {130, 130}, int fontSize = 36);
    // Shown with the discount as its text when the discount is not empty; hidden otherwise.
    static void ShowDiscount(Engine::SceneObject* pellet, const std::string& discount);
    // A golden burst at the card's centre, played on taps.
    static Engine::UIParticleSystem* AddClickParticles(Engine::SceneObject* parent);
};

} // namespace Quorvanel::Zolto
