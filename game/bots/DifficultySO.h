#pragma once

#include "game/bots/BotDifficulty.h"
#include "game/bots/DiceRollSO.h"
#include "game/bots/SmartPlayingBot.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// Pairs the dice sources of both sides with the bot of the computer side. In JSON each field is the
// resource path of the asset it names ("Dice/GenerousDiceRoll"); loading shares the named assets.
class DifficultySO {
public:
    DifficultySO() = default;
    DifficultySO(std::shared_ptr<DiceRollSO> playerDiceRoll, std::shared_ptr<DiceRollSO> botDiceRoll,
                 std::shared_ptr<SmartPlayingBot> bot)
        : playerDiceRoll_(std::move(playerDiceRoll)),
          botDiceRoll_(std::move(botDiceRoll)),
          bot_(std::move(bot)) {}

    const std::shared_ptr<DiceRollSO>& PlayerDiceRoll() const { return playerDiceRoll_; }
    const std::shared_ptr<DiceRollSO>& BotDiceRoll() const { return botDiceRoll_; }
    const std::shared_ptr<SmartPlayingBot>& Bot() const { return bot_; }

    // "Difficulties/SuperEasy" to "Difficulties/Hardest"; none for NoAI or a value outside the scale.
    static std::optional<std::string> ResourcePath(BotDifficulty difficulty);
    // The difficulty asset at a resource path; throws Engine::IOException when it is missing and
    // Engine::FormatException when it names no smart bot.
    static std::shared_ptr<const DifficultySO> Load(const std::string& path);

private:
    std::shared_ptr<DiceRollSO> playerDiceRoll_;
    std::shared_ptr<DiceRollSO> botDiceRoll_;
    std::shared_ptr<SmartPlayingBot> bot_;
};

void from_json(const nlohmann::json& json, DifficultySO& difficulty);

} // namespace Quorvanel::Zolto
