/*
 * Maps a difficulty level to its asset path and assembles the asset from three further paths: the
 * bot and the dice source of each side. These go through the shared loaders of BotSO and
 * DiceRollSO, so difficulties naming the same path hold the same object.
 */
#include "game/bots/DifficultySO.h"

#include "engine/core/Exceptions.h"
#include "engine/resources/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Quorvanel::Zolto {
namespace {

// A missing key and a value that is not a string fail alike, with the key named in the message.
std::string RequiredPath(const nlohmann::json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string()) {
        throw Engine::FormatException(fmt::format("Difficulty asset needs the resource path \"{0}\"", key));
    }
    return found->get<std::string>();
}

} // namespace

std::optional<std::string> DifficultySO::ResourcePath(BotDifficulty difficulty) {
    switch (difficulty) {
        case BotDifficulty::SuperEasy:
            return "Difficulties/SuperEasy";
        case BotDifficulty::Easy:
            return "Difficulties/Easy";
        case BotDifficulty::Normal:
            return "Difficulties/Normal";
        case BotDifficulty::Hard:
            return "Difficulties/Hard";
        case BotDifficulty::Hardest:
            return "Difficulties/Hardest";
        // Catches NoAI and also numbers cast to the enum without a matching level, such as 0.
        default:
            return std::nullopt;
    }
}

std::shared_ptr<const DifficultySO> DifficultySO::Load(const std::string& path) {
    auto difficulty = Engine::Resources::Load<DifficultySO>(path);
    if (!difficulty)
        throw Engine::IOException(fmt::format("Difficulty asset {0} not found", path));
    return difficulty;
}

void from_json(const nlohmann::json& json, DifficultySO& difficulty) {
    const auto botPath = RequiredPath(json, "bot");
    // LoadAsset accepts every bot type, so the cast does the narrowing: a path to a
    // RandomPlayingBot loads well but gives null here and is refused.
    auto bot = std::dynamic_pointer_cast<SmartPlayingBot>(BotSO::LoadAsset(botPath));
    if (!bot)
        throw Engine::FormatException(fmt::format("Difficulty bot {0} is not a SmartPlayingBot", botPath));
    // Assigned last, so an exception from any of the three paths leaves the target unchanged.
    difficulty = DifficultySO(DiceRollSO::LoadAsset(RequiredPath(json, "playerDiceRoll")),
                              DiceRollSO::LoadAsset(RequiredPath(json, "botDiceRoll")), std::move(bot));
}

} // namespace Quorvanel::Zolto
