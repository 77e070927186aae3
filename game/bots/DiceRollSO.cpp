/*
 * Supplies fair dice values and turns JSON settings into one of three dice sources. LoadAsset
 * looks in a map by path first and otherwise reads the JSON, lets FromJson choose the class and
 * keeps the result for later callers.
 */
#include "game/bots/DiceRollSO.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/bots/GenerousDiceRoll.h"
#include "game/bots/ScriptedDiceRoll.h"
#include "game/rules/GameScenarioSO.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>

namespace Quorvanel::Zolto {
namespace {

std::map<std::string, std::shared_ptr<DiceRollSO>>& LoadedAssets() {
    static std::map<std::string, std::shared_ptr<DiceRollSO>> assets;
    return assets;
}

} // namespace

// Ignores the side, so locked dice get new values here too; the side restores their faces
// afterwards.
std::vector<int> DiceRollSO::PickDiceValues(IPlayerController&, RollType) { return UniformRoll(); }

std::vector<int> DiceRollSO::UniformRoll() {
    std::vector<int> values(5);
    for (int& value : values)
        value = Engine::Random::Range(1, 7);
    return values;
}

std::shared_ptr<DiceRollSO> DiceRollSO::FromJson(const nlohmann::json& json, const std::string& name) {
    // Unlike a bot asset, one without a type is valid and gives the fair source.
    const std::string type = json.value("type", std::string("DiceRollSO"));
    if (type == "DiceRollSO")
        return std::make_shared<DiceRollSO>();
    if (type == "GenerousDiceRoll") {
        auto roll = std::make_shared<GenerousDiceRoll>();
        // Fills the new object in place, so members absent from the JSON keep their defaults.
        from_json(json, *roll);
        return roll;
    }
    if (type == "ScriptedDiceRoll") {
        auto roll = std::make_shared<ScriptedDiceRoll>();
        if (const auto scenario = json.find("scenario"); scenario != json.end() && !scenario->is_null()) {
            roll->SetScenario(std::make_shared<GameScenarioSO>(scenario->get<GameScenarioSO>()));
        }
        return roll;
    }
    throw Engine::FormatException(
        fmt::format("Dice roll asset {0} has the unknown type \"{1}\"", name, type));
}

std::shared_ptr<DiceRollSO> DiceRollSO::LoadAsset(const std::string& path) {
    auto& assets = LoadedAssets();
    // Sharing matters for sources with state: two sides loading one GenerousDiceRoll path also
    // share its running chance.
    if (const auto found = assets.find(path); found != assets.end())
        return found->second;
    const auto json = Engine::Resources::LoadJson(path);
    if (!json)
        throw Engine::IOException(fmt::format("Dice roll asset {0} not found", path));
    auto asset = FromJson(*json, path);
    assets.emplace(path, asset);
    return asset;
}

// A source loaded again starts from its JSON values, so a running chance built up before is not
// carried over.
void DiceRollSO::UnloadAssets() { LoadedAssets().clear(); }

} // namespace Quorvanel::Zolto
