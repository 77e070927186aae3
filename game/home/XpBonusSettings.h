#pragma once

#include "engine/ui/Sprite.h"

#include <memory>
#include <string>

namespace Quorvanel::Zolto {

// The images of the XP bonuses: the settings asset "XpBonusSettings" names, for every bonus, the two
// colours of its round badge ("Multipliers" + bonus name in the atlas) and those of the default badge.
class XpBonusSettings {
public:
    static constexpr const char* RESOURCE_PATH = "XpBonusSettings";

    Engine::SpriteAtlas bonusesAtlas{"XpBonusesAtlas"};
    Engine::SpritePtr defaultSprite;

    // Loaded on first use; throws Engine::Exception when the asset is missing or unreadable.
    static const XpBonusSettings& Instance();
    static void ResetForTests();

    static Engine::SpritePtr MakeBadge(const std::string& name, const Engine::Color& top,
                                       const Engine::Color& bottom);

private:
    static std::unique_ptr<XpBonusSettings>& Holder();
};

} // namespace Quorvanel::Zolto
