#pragma once

#include "engine/ui/Sprite.h"

#include <memory>

namespace Quorvanel::Zolto {

// The shop's pictures: the pack icons ("Icon_dicepack_0", "Icon_coinpack_2"...) in ShopAtlas, the reward
// icons ("Icon_Coin", "Icon_DiceBooster"...) in Atlas, and the bundles' coin and extra-roll pictures.
// Drawn by code once, on first use, and shared by every shop view.
class ShopLocalSettings {
public:
    static const ShopLocalSettings& Instance();

    std::shared_ptr<const Engine::SpriteAtlas> ShopAtlas;
    std::shared_ptr<const Engine::SpriteAtlas> Atlas;
    Engine::SpritePtr StarterPackCoinsImage;
    Engine::SpritePtr StarterPackDicesImage;
    Engine::SpritePtr NoAdsPackCoinsImage;
    Engine::SpritePtr NoAdsPackDicesImage;

    // The named sprite of ShopAtlas, else of Atlas; null in neither.
    Engine::SpritePtr FindPackIcon(const std::string& name) const;

private:
    ShopLocalSettings();
};

} // namespace Quorvanel::Zolto
