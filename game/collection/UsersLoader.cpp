/*
 * Holds the bot list and the cosmetic lookups behind one instance built on first use. Construction
 * reads the settings asset, then the avatar atlas, and then settles the two defaults that later
 * lookups fall back on. ParseConfig fills the bot list separately; until it succeeds,
 * GetRandomUser answers with the built-in bot. A match opponent combines both sides: id and name
 * come from a random bot, avatar and dice skin from a weighted draw over the installed cosmetics
 * source.
 */
#include "game/collection/UsersLoader.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/Random.h"
#include "engine/core/ServiceResets.h"
#include "engine/resources/Resources.h"
#include "engine/text/Icons.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/tools/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace Quorvanel::Zolto {

namespace {

constexpr int AVATAR_SIZE = 128;

// `registered` exists only for its initializer, which hooks up the reset once, on the first call.
std::unique_ptr<UsersLoader>& Holder() {
    static std::unique_ptr<UsersLoader> instance;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&UsersLoader::ResetForTests);
    return instance;
}

// The avatar's picture: its glyph (a colour emoji) on a disc of its colour, transparent outside the
// disc so it stays inside round frames. Without the glyph (no emoji font), the disc alone.
Engine::SpritePtr MakeAvatarSprite(const std::string& id, const Engine::Color& color,
                                   const std::string& iconName = {}) {
    auto texture = std::make_shared<Engine::Texture2D>(AVATAR_SIZE, AVATAR_SIZE, id);
    const auto glyph = iconName.empty() ? std::nullopt : Engine::Icons::Find(iconName);
    // 128 * 5 / 8 gives a glyph size of 80; a picture 80 wide is then offset by 24 on each side.
    const int glyphSize = AVATAR_SIZE * 5 / 8;
    const auto picture = glyph ? Engine::Icons::Render(*glyph, glyphSize) : nullptr;
    // The centre is 63.5, between pixels 63 and 64, which keeps the disc symmetric on an
    // even-sized texture.
    const float centre = (AVATAR_SIZE - 1) * 0.5f;
    const float radius = AVATAR_SIZE * 0.5f;
    const int offsetX = picture ? (AVATAR_SIZE - picture->Width()) / 2 : 0;
    const int offsetY = picture ? (AVATAR_SIZE - picture->Height()) / 2 : 0;
    for (int y = 0; y < AVATAR_SIZE; ++y) {
        for (int x = 0; x < AVATAR_SIZE; ++x) {
            Engine::Color c = color;
            const int u = x - offsetX, v = y - offsetY;
            if (picture && u >= 0 && v >= 0 && u < picture->Width() && v < picture->Height()) {
                const Engine::Color p = picture->GetPixel(u, v);
                // Blends the glyph over the disc by the glyph's own alpha: 0 keeps the disc
                // colour, 1 shows the glyph alone.
                c = Engine::Color(c.r + (p.r - c.r) * p.a, c.g + (p.g - c.g) * p.a, c.b + (p.b - c.b) * p.a);
            }
            // Coverage falls from 1 to 0 over the last pixel of the radius, which smooths the rim.
            // The pixel at (0, 63) is about 63.5 from the centre and gets about 0.5; the corner
            // (0, 0) is about 89.8 away and gets 0.
            const float edge = std::clamp(radius - std::hypot(x - centre, y - centre), 0.0f, 1.0f);
            c.a = color.a * edge;
            texture->SetPixel(x, y, c);
        }
    }
    texture->Apply();
    auto sprite = Engine::Sprite::Create(texture, Engine::UIRect{0, 0, AVATAR_SIZE, AVATAR_SIZE});
    sprite->SetName(id);
    return sprite;
}

// Kept outside the loader instance, so a source can be installed before the loader is built and
// survives UsersLoader::ResetForTests. It has its own reset.
UsersLoader::CosmeticsSource& CosmeticsSourceHolder() {
    static UsersLoader::CosmeticsSource source;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register([] { CosmeticsSourceHolder() = {}; });
    return source;
}

struct Weighted {
    std::string name;
    float weight = 0;
};

// The cosmetics whose level lies in [low, high], weighted by their place in the window; a window
// of no width weighs every candidate 1.
std::vector<Weighted> Candidates(const std::vector<UsersLoader::LevelCosmetic>& cosmetics, int low,
                                 int high) {
    std::vector<Weighted> candidates;
    for (const auto& cosmetic : cosmetics) {
        if (cosmetic.unlockLevel < low || cosmetic.unlockLevel > high)
            continue;
        const float weight =
            high == low ? 1.0f
                        : UsersLoader::RandomBotPickCurve(static_cast<float>(cosmetic.unlockLevel - low) /
                                                          static_cast<float>(high - low));
        candidates.push_back({cosmetic.name, weight});
    }
    return candidates;
}

// Subtracts weights from a random point until it is used up. With weights 0.1, 1 and 0.1 and a
// point of 0.5, the first leaves 0.4 and the second goes below zero, so the second is picked.
// Float rounding may leave a tiny rest after the last one, hence the fallback. The list must not
// be empty.
std::string PickByWeight(const std::vector<Weighted>& candidates) {
    float total = 0;
    for (const auto& candidate : candidates)
        total += candidate.weight;
    float r = Engine::Random::Range(0.0f, total);
    for (const auto& candidate : candidates) {
        r -= candidate.weight;
        if (r <= 0)
            return candidate.name;
    }
    Common::Log::Warning(
        "GetRandomFromWeightedValues: Should not happen. We'll return the first value of the array.");
    return candidates.front().name;
}

} // namespace

// The constructor is private, so std::make_unique could not reach it.
UsersLoader& UsersLoader::Instance() {
    auto& instance = Holder();
    if (!instance)
        instance.reset(new UsersLoader());
    return *instance;
}

// References obtained from Instance() earlier dangle afterwards. The next Instance() reads the
// settings again and starts without bots.
void UsersLoader::ResetForTests() { Holder().reset(); }

UsersLoader::UsersLoader() { LoadSettings(); }

// Each value is stored as soon as it is read, so a member of the wrong type keeps what came before
// it and leaves the rest at the built-in defaults. The atlas is loaded in either case.
void UsersLoader::LoadSettings() {
    std::string atlasPath = "Avatars/AvatarAtlas";
    try {
        if (const auto json = Engine::Resources::LoadJson(RESOURCE_PATH); json && json->is_object()) {
            defaultAvatarID_ = json->value("defaultAvatar", defaultAvatarID_);
            defaultDiceSkinID_ = json->value("defaultDiceSkin", defaultDiceSkinID_);
            atlasPath = json->value("avatarAtlas", atlasPath);
            minLevelsBelowUserLevel_ = json->value("minLevelsBelowUserLevel", minLevelsBelowUserLevel_);
            maxLevelsAboveUserLevel_ = json->value("maxLevelsAboveUserLevel", maxLevelsAboveUserLevel_);
        } else {
            Common::Log::Error(std::string("The settings asset \"") + RESOURCE_PATH +
                               "\" is missing; using the built-in defaults");
        }
    } catch (const std::exception& error) {
        Common::Log::Error(std::string("The settings asset \"") + RESOURCE_PATH +
                           "\" is unreadable: " + error.what());
    }
    // Must precede the default avatar lookup, which searches this atlas.
    LoadAvatarAtlas(atlasPath);
    defaultAvatar_ = avatarAtlas_.GetSprite(defaultAvatarID_);
    if (!defaultAvatar_) {
        Common::Log::Error("The default avatar \"" + defaultAvatarID_ +
                           "\" is not in the avatar atlas; a blank one stands in");
        defaultAvatar_ = MakeAvatarSprite(defaultAvatarID_, Engine::Color::Gray());
    }
    if (CheckResourceId(defaultDiceSkinID_, "dice skin")) {
        defaultDiceSkin_ =
            Engine::Resources::Load<DiceSkinMaterial>(DICE_SKIN_MATERIALS_FOLDER + defaultDiceSkinID_);
    }
    if (!defaultDiceSkin_) {
        Common::Log::Error("The default dice skin \"" + defaultDiceSkinID_ +
                           "\" is missing; a plain one stands in");
        // Only the name is given; the colours stay at the struct's white face and black pips.
        defaultDiceSkin_ = std::make_shared<DiceSkinMaterial>(DiceSkinMaterial{defaultDiceSkinID_});
    }
}

// The atlas asset: {"name": ..., "avatars": {"<id>": {"color": "#RRGGBB", "icon": "<icon name>"}, ...}}
// (or "<id>": "#RRGGBB" for a plain disc); each id becomes one image.
void UsersLoader::LoadAvatarAtlas(const std::string& resourcePath) {
    try {
        const auto json = Engine::Resources::LoadJson(resourcePath);
        if (!json || !json->is_object()) {
            Common::Log::Error("The avatar atlas \"" + resourcePath + "\" is missing");
            return;
        }
        avatarAtlas_ = Engine::SpriteAtlas(json->value("name", resourcePath));
        // A named copy is needed because items() only refers to the object it walks; a temporary
        // would be gone before the loop ran.
        const nlohmann::json avatars = json->value("avatars", nlohmann::json::object());
        for (const auto& [id, colorText] : avatars.items()) {
            if (!CheckResourceId(id, "avatar"))
                continue;
            const bool detailed = colorText.is_object();
            const std::string colorValue =
                detailed ? colorText.value("color", std::string()) : colorText.get<std::string>();
            const std::string icon = detailed ? colorText.value("icon", std::string()) : std::string();
            const auto color = Engine::Color::Parse(colorValue);
            // A colour that does not parse turns the disc gray and keeps the avatar. An entry that
            // is neither an object nor a text throws instead and ends the loop, with the images
            // added so far kept.
            avatarAtlas_.Add(MakeAvatarSprite(id, color.value_or(Engine::Color::Gray()), icon));
        }
    } catch (const std::exception& error) {
        Common::Log::Error("The avatar atlas \"" + resourcePath + "\" is unreadable: " + error.what());
    }
}

Engine::SpritePtr UsersLoader::DefaultAvatar() const { return defaultAvatar_; }

std::shared_ptr<const DiceSkinMaterial> UsersLoader::DefaultDiceSkin() const { return defaultDiceSkin_; }

// An empty id gets the default silently, a refused id logs an error, and an unknown one logs a
// warning.
Engine::SpritePtr UsersLoader::GetAvatar(const std::string& avatarID) const {
    if (avatarID.empty() || !CheckResourceId(avatarID, "avatar"))
        return defaultAvatar_;
    if (auto sprite = avatarAtlas_.GetSprite(avatarID))
        return sprite;
    Common::Log::Warning("Fail to load avatar with id \"" + avatarID +
                         "\". Falling back to default avatar. Action: ensure avatarID exist");
    return defaultAvatar_;
}

std::shared_ptr<const DiceSkinMaterial> UsersLoader::GetDiceSkin(const std::string& diceSkinID) const {
    if (diceSkinID.empty() || !CheckResourceId(diceSkinID, "dice skin"))
        return defaultDiceSkin_;
    std::shared_ptr<const DiceSkinMaterial> material;
    // A load that throws is handled like a missing material: it is logged and the default is
    // returned.
    try {
        material = Engine::Resources::Load<DiceSkinMaterial>(DICE_SKIN_MATERIALS_FOLDER + diceSkinID);
    } catch (const std::exception& error) {
        Common::Log::Exception(error);
    }
    if (material)
        return material;
    Common::Log::Exception(
        std::string_view("Fail to load diceSkin with id \"" + diceSkinID +
                         "\". Falling back to default diceSkin. Action: ensure diceSkinID exist"));
    return defaultDiceSkin_;
}

// The empty test comes first so that an empty id is not logged as refused.
bool UsersLoader::AvatarExists(const std::string& avatarID) const {
    return !avatarID.empty() && CheckResourceId(avatarID, "avatar") &&
           avatarAtlas_.GetSprite(avatarID) != nullptr;
}

// Loads the material to find out, so one whose load throws counts as not existing.
bool UsersLoader::DiceSkinExists(const std::string& diceSkinID) const {
    if (diceSkinID.empty() || !CheckResourceId(diceSkinID, "dice skin"))
        return false;
    try {
        return Engine::Resources::Load<DiceSkinMaterial>(DICE_SKIN_MATERIALS_FOLDER + diceSkinID) != nullptr;
    } catch (const std::exception& error) {
        Common::Log::Exception(error);
        return false;
    }
}

User UsersLoader::GetRandomUser(std::int32_t seed) const {
    if (userBots_.empty()) {
        Common::Log::Error(
            "No bot user is loaded. Falling back to the built-in bot. Action: check the config " +
            std::string(REMOTE_CONFIG_KEY));
        return FallbackBot();
    }
    // Taking the remainder ties a seeded pick to the list's length and order: a changed config can
    // give the same seed another bot.
    const auto count = static_cast<std::uint32_t>(userBots_.size());
    // mt19937's sequence is fixed by the standard, so the same seed picks the same index everywhere.
    const std::uint32_t index =
        seed == 0 ? static_cast<std::uint32_t>(Engine::Random::Range(0, static_cast<int>(count)))
                  : std::mt19937(static_cast<std::uint32_t>(seed))() % count;
    return userBots_[index];
}

void UsersLoader::SetCosmeticsSource(CosmeticsSource source) { CosmeticsSourceHolder() = std::move(source); }

// `s` rises from 0 at either edge to 1 in the middle, and the cubic smooths it. For t = 0.25, s is
// 0.5, the cubic gives 0.5 and the weight is 0.55. The floor of 0.1 keeps cosmetics at the edges
// drawable.
float UsersLoader::RandomBotPickCurve(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = t <= 0.5f ? t / 0.5f : (1.0f - t) / 0.5f;
    return 0.1f + 0.9f * (3 * s * s - 2 * s * s * s);
}

// The level stays 0 while no progression levels are loaded, since there is no rank to look up.
User UsersLoader::GetRandomBotWithCosmeticsCloseToUserLevel(const std::string& playerAvatarID) const {
    int level = 0;
    auto& progression = Common::PlayerProgressionManager::Instance();
    if (!progression.Levels().empty())
        level = progression.GetPlayerProgressionForXp(-1).Current.Rank;
    return GetRandomBotWithCosmeticsCloseToLevel(level, playerAvatarID);
}

User UsersLoader::GetRandomBotWithCosmeticsCloseToLevel(int playerLevel,
                                                        const std::string& playerAvatarID) const {
    const User picked = GetRandomUser(0);
    const auto& source = CosmeticsSourceHolder();
    const auto avatars = source.avatars ? source.avatars() : std::vector<LevelCosmetic>{};
    const auto diceSkins = source.diceSkins ? source.diceSkins() : std::vector<LevelCosmetic>{};
    // With the built-in span of 4, level 10 gives the window 6 to 14. The lower end may start
    // negative: level 0 gives -4 to 4, which puts free cosmetics in the middle at full weight.
    int low = playerLevel - minLevelsBelowUserLevel_;
    int high = playerLevel + maxLevelsAboveUserLevel_;
    std::vector<Weighted> avatarCandidates;
    std::vector<Weighted> diceSkinCandidates;
    for (int pass = 0; pass < MAX_WINDOW_WIDENINGS; ++pass) {
        avatarCandidates = Candidates(avatars, low, high);
        // Removed before the count below, so five avatars other than the player's are needed to
        // stop widening. The number of dice skins has no say; they just share the window.
        std::erase_if(avatarCandidates,
                      [&](const Weighted& candidate) { return candidate.name == playerAvatarID; });
        diceSkinCandidates = Candidates(diceSkins, low, high);
        if (avatarCandidates.size() > MIN_AVATAR_CANDIDATES_EXCLUSIVE)
            break;
        // Once the lower end is at 0 only the upper end grows, which also moves the middle of the
        // weight curve upwards.
        low = std::max(0, low - 1);
        high = high + 1;
        Common::Log::Info(
            fmt::format("Not enough avatars for bot. Expanding range to [{0}, {1}]", low, high));
    }
    User bot;
    bot.id = picked.id;
    bot.displayName = picked.displayName;
    bot.avatarID = avatarCandidates.empty() ? defaultAvatarID_ : PickByWeight(avatarCandidates);
    bot.diceSkinID = diceSkinCandidates.empty() ? defaultDiceSkinID_ : PickByWeight(diceSkinCandidates);
    bot.IsLocalUser = false;
    return bot;
}

// Deterministic only for a seed other than 0. A bot without a name gives an empty text.
std::string UsersLoader::GetDeterministicRandomDisplayName(std::int32_t seed) const {
    return GetRandomUser(seed).displayName.value_or(std::string());
}

// Reading bytes as unsigned keeps those above 127 from being sign-extended, and the unsigned
// product wraps by definition. The result may be negative; GetRandomUser casts it back to the same
// 32 bits. Changing this hash changes which bot an id maps to.
std::int32_t UsersLoader::StableSeed(std::string_view id) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char byte : id) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash == 0 ? 1 : static_cast<std::int32_t>(hash);
}

// A single dot is allowed but two in a row are not: "a.b" passes, "a..b" is refused. Explicit
// ranges keep the test independent of the locale.
bool UsersLoader::IsSafeResourceId(std::string_view id) {
    if (id.empty() || id.find("..") != std::string_view::npos)
        return false;
    for (const unsigned char c : id) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '.' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}

bool UsersLoader::CheckResourceId(const std::string& id, const char* what) {
    if (IsSafeResourceId(id))
        return true;
    // The id itself is not written: it may hold anything.
    Common::Log::Error(std::string("Refused a ") + what + " id of " + std::to_string(id.size()) +
                       " characters: only letters, digits, '_', '.' and '-' name a resource");
    return false;
}

// Uses the default ids as the settings left them, so it must not be called before LoadSettings has
// read them.
User UsersLoader::FallbackBot() const {
    User bot;
    bot.id = BOT_ID;
    bot.displayName = FALLBACK_BOT_NAME;
    bot.avatarID = defaultAvatarID_;
    bot.diceSkinID = defaultDiceSkinID_;
    return bot;
}

// Parsing and changes happen on a local list that replaces `userBots_` only at the end, so empty
// or malformed content throws and leaves the earlier bots in place.
void UsersLoader::ParseConfig(const Common::ConfigWithDownloadableContent& config) {
    Common::Log::Info("Parsing UsersLoader config file...");
    if (config.content.empty()) {
        throw Engine::ArgumentException(
            "Config content is empty. Action: check that the config is valid before calling this method.");
    }
    auto bots = Engine::ParseExternalJson(config.content).get<std::vector<User>>();
    // Ids from the config are overwritten, so all bots share one id and cannot be told apart by
    // it.
    for (auto& bot : bots)
        bot.id = BOT_ID;
    if (bots.empty()) {
        Common::Log::Error("The bot users config \"" + config.name +
                           "\" holds no bot; the built-in bot stands in");
        bots.push_back(FallbackBot());
    }
    userBots_ = std::move(bots);
}

} // namespace Quorvanel::Zolto
