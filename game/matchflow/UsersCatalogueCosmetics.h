#pragma once

#include "game/matchengine/MatchCosmetics.h"

namespace Quorvanel::Zolto {

// The match's cosmetics from the users' catalogue (bots, avatars, dice skins) and the XP bonus
// settings (the multiplier badges).
class UsersCatalogueCosmetics : public MatchCosmetics {
public:
    User RandomBot() override;
    std::shared_ptr<const DiceLook> DiceLookOf(const std::string& diceSkinID) override;
    Engine::SpritePtr AvatarOf(const std::string& avatarID) override;
    const Engine::SpriteAtlas* XpBonusAtlas() override;
    Engine::SpritePtr DefaultXpBonusSprite() override;
    Engine::SpritePtr XpBonusSprite(const std::string& bonusName) override;
};

} // namespace Quorvanel::Zolto
