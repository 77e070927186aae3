#pragma once

#include "game/rules/RollType.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

class IPlayerController;

// A dice-value source: decides the five faces of a roll before the dice are thrown. The base
// source rolls five fair dice.
class DiceRollSO {
public:
    virtual ~DiceRollSO() = default;

    // Five faces, one per die of the side in the order of its dice array. The side keeps locked
    // dice at their face and replaces values outside 1 to 6 whatever a source returns.
    virtual std::vector<int> PickDiceValues(IPlayerController& playerController, RollType rollType);

    // Five independent fair faces from the engine's shared generator.
    static std::vector<int> UniformRoll();

    // The settings asset at a resource path ("Dice/GenerousDiceRoll"), made once and shared while
    // loaded: sides that use one asset share its state. Its "type" names the source
    // ("DiceRollSO", "GenerousDiceRoll", "ScriptedDiceRoll"). Throws Engine::IOException for a
    // missing asset and Engine::FormatException for an unknown type.
    static std::shared_ptr<DiceRollSO> LoadAsset(const std::string& path);
    // Makes an asset from its JSON form without sharing it.
    static std::shared_ptr<DiceRollSO> FromJson(const nlohmann::json& json, const std::string& name);
    // Drops every loaded asset, as when the engine unloads them.
    static void UnloadAssets();
};

} // namespace Quorvanel::Zolto
