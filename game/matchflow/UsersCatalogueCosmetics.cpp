/*
 * Serves a match's cosmetic requests by forwarding them to the shared user loader and the XP bonus
 * manager and settings, holding no state of its own.
 */
#include "game/matchflow/UsersCatalogueCosmetics.h"

#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"
#include "game/home/XpBonusManager.h"
#include "game/home/XpBonusSettings.h"

namespace Quorvanel::Zolto {

User UsersCatalogueCosmetics::RandomBot() {
    // A local user without an avatar passes an empty string as the ID.
    return UsersLoader::Instance().GetRandomBotWithCosmeticsCloseToUserLevel(
        ZoltoServer::GetLocalUser().avatarID.value_or(std::string()));
}

std::shared_ptr<const DiceLook> UsersCatalogueCosmetics::DiceLookOf(const std::string& diceSkinID) {
    const auto skin = UsersLoader::Instance().GetDiceSkin(diceSkinID);
    // An ID the catalogue does not know gives null, which the caller must handle.
    if (!skin)
        return nullptr;
    return std::make_shared<const DiceLook>(DiceLook{skin->name, skin->faceColor, skin->pipColor});
}

Engine::SpritePtr UsersCatalogueCosmetics::AvatarOf(const std::string& avatarID) {
    return UsersLoader::Instance().GetAvatar(avatarID);
}

const Engine::SpriteAtlas* UsersCatalogueCosmetics::XpBonusAtlas() {
    // Points into the shared settings object, so the caller must not delete it.
    return &XpBonusSettings::Instance().bonusesAtlas;
}

Engine::SpritePtr UsersCatalogueCosmetics::DefaultXpBonusSprite() {
    return XpBonusSettings::Instance().defaultSprite;
}

Engine::SpritePtr UsersCatalogueCosmetics::XpBonusSprite(const std::string& bonusName) {
    return XpBonusManager::GetSprite(bonusName);
}

} // namespace Quorvanel::Zolto
