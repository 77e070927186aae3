#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"
#include "framework/tools/Slot.h"
#include "game/match/User.h"

#include <memory>
#include <string>

namespace Quorvanel::Zolto {

// The look of a side's dice: the name of its skin and its colours.
struct DiceLook {
    std::string name;
    Engine::Color faceColor = Engine::Color::White();
    Engine::Color pipColor = Engine::Color::Black();
};

// The pictures and names a match shows that the users' catalogue owns (avatars, dice skins, bots'
// identities) and the XP bonus badges. The match flow fills the slot with the catalogue's answers at
// start-up; the defaults show the match without them: no picture (the views fall back to their
// stand-ins), plain dice, and a bot called "Player".
class MatchCosmetics {
public:
    static constexpr const char* FALLBACK_BOT_NAME = "Player";

    virtual ~MatchCosmetics() = default;

    // The identity of a bot opponent.
    virtual User RandomBot() { return User{std::string("bot"), std::string(FALLBACK_BOT_NAME)}; }
    // Null keeps the dice's own colours.
    virtual std::shared_ptr<const DiceLook> DiceLookOf(const std::string& /*diceSkinID*/) { return nullptr; }
    // An absent or unknown id answers the default avatar; null when there is none.
    virtual Engine::SpritePtr AvatarOf(const std::string& /*avatarID*/) { return nullptr; }
    // The XP bonus badges: the atlas of "Multipliers<bonus>" sprites, its fallback, and the badge of a
    // bonus name (the fallback when the atlas has none).
    virtual const Engine::SpriteAtlas* XpBonusAtlas() { return nullptr; }
    virtual Engine::SpritePtr DefaultXpBonusSprite() { return nullptr; }
    virtual Engine::SpritePtr XpBonusSprite(const std::string& /*bonusName*/) {
        return DefaultXpBonusSprite();
    }

    static constexpr const char* SLOT_NAME = "MatchCosmetics";
    static constexpr const char* INSTALLED_BY = "MatchFlow::Install";
};

} // namespace Quorvanel::Zolto
