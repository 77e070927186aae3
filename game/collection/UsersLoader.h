#pragma once

#include "engine/ui/Sprite.h"
#include "framework/downloads/ConfigWithDownloadableContentLoader.h"
#include "game/collection/DiceSkinMaterial.h"
#include "game/match/User.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvanel::Zolto {

// The bot users that stand in for online opponents (the downloadable config "userBotsConfig") and
// the registry of the cosmetic assets: avatar images from the avatar atlas and dice-skin materials
// from the built-in resources, each with a default. Ids that name resources are checked before
// use: only letters, digits, '_', '.' and '-' are accepted; any other id is refused with a log
// line and treated as missing.
class UsersLoader final : public Common::ConfigWithDownloadableContentLoader {
public:
    // A cosmetic that a player gets for free or by reaching a level (0 for a free one).
    struct LevelCosmetic {
        std::string name;
        int unlockLevel = 0;
    };
    // The free and level cosmetics of the collection, in display order; installed by the collection
    // model (without one the bot wears the defaults).
    struct CosmeticsSource {
        std::function<std::vector<LevelCosmetic>()> avatars;
        std::function<std::vector<LevelCosmetic>()> diceSkins;
    };
    static void SetCosmeticsSource(CosmeticsSource source);
    static constexpr int MAX_WINDOW_WIDENINGS = 100;
    static constexpr std::size_t MIN_AVATAR_CANDIDATES_EXCLUSIVE = 4;

    static constexpr const char* RESOURCE_PATH = "UsersLoader";
    static constexpr const char* REMOTE_CONFIG_KEY = "userBotsConfig";
    static constexpr const char* DICE_SKIN_MATERIALS_FOLDER = "DiceSkinMaterials/";
    static constexpr const char* BOT_ID = "bot";
    static constexpr const char* FALLBACK_BOT_NAME = "Player";

    // The settings asset "UsersLoader" read on first use.
    static UsersLoader& Instance();
    static void ResetForTests();

    std::string RemoteConfigKey() const override { return REMOTE_CONFIG_KEY; }

    const std::vector<User>& UserBots() const { return userBots_; }
    int MinLevelsBelowUserLevel() const { return minLevelsBelowUserLevel_; }
    int MaxLevelsAboveUserLevel() const { return maxLevelsAboveUserLevel_; }

    const std::string& DefaultAvatarID() const { return defaultAvatarID_; }
    const std::string& DefaultDiceSkinID() const { return defaultDiceSkinID_; }
    Engine::SpritePtr DefaultAvatar() const;
    std::shared_ptr<const DiceSkinMaterial> DefaultDiceSkin() const;

    // The default (with a warning for a non-empty id) when the atlas has no such image.
    Engine::SpritePtr GetAvatar(const std::string& avatarID) const;
    // The default (with a logged failure for a non-empty id) when there is no such material.
    std::shared_ptr<const DiceSkinMaterial> GetDiceSkin(const std::string& diceSkinID) const;
    bool AvatarExists(const std::string& avatarID) const;
    bool DiceSkinExists(const std::string& diceSkinID) const;

    // A copy of one bot: seed 0 picks at random, any other seed always picks the same bot of the
    // same list. Without bots, the fallback bot, with an error log.
    User GetRandomUser(std::int32_t seed) const;
    std::string GetDeterministicRandomDisplayName(std::int32_t seed) const;
    // The opponent of a normal match: a random bot (seed 0) dressed in a free or level avatar and dice
    // skin drawn by weight near the player's level (the window widens by one level each side until more
    // than four avatars qualify, at most 100 times); the cosmetics of the bot config are not used.
    // Without candidates, the defaults. The bot never wears the local player's avatar
    // (`playerAvatarID`): it is no candidate, so two sides never look alike.
    User GetRandomBotWithCosmeticsCloseToUserLevel(const std::string& playerAvatarID = {}) const;
    User GetRandomBotWithCosmeticsCloseToLevel(int playerLevel, const std::string& playerAvatarID = {}) const;
    // The weight of a cosmetic by its place t in the window (clamped to 0..1): 0.1 at the edges, 1 at
    // the middle, a smooth ease in between.
    static float RandomBotPickCurve(float t);
    // The seed of a deterministic pick for a text id: 32-bit FNV-1a of its UTF-8 bytes, the same on
    // every run and machine; a hash of 0 gives 1, since seed 0 means random.
    static std::int32_t StableSeed(std::string_view id);

    static bool IsSafeResourceId(std::string_view id);
    User FallbackBot() const;

protected:
    void ParseConfig(const Common::ConfigWithDownloadableContent& config) override;

private:
    UsersLoader();
    void LoadSettings();
    void LoadAvatarAtlas(const std::string& resourcePath);
    // Logs a refused id; true when the id may name a resource.
    static bool CheckResourceId(const std::string& id, const char* what);

    std::string defaultAvatarID_ = "avatar_default";
    std::string defaultDiceSkinID_ = "diceSkin_default";
    int minLevelsBelowUserLevel_ = 4;
    int maxLevelsAboveUserLevel_ = 4;
    Engine::SpriteAtlas avatarAtlas_;
    Engine::SpritePtr defaultAvatar_;
    std::shared_ptr<const DiceSkinMaterial> defaultDiceSkin_;
    std::vector<User> userBots_;
};

} // namespace Quorvanel::Zolto
