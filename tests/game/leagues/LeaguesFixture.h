/*
 * Gives the league tests their common data and a configured environment. SetUp publishes a ladder
 * of three leagues, bottom to middle to top; a test then edits the settings members and calls
 * Configure() to make the edits count. Tests that talk to the server call GoOnline() first, which
 * signs the player in and leaves the gateway's records empty.
 */
#pragma once

#include "framework/configs/RemoteConfigManager.h"
#include "framework/saves/SaveManager.h"
#include "game/app/GameState.h"
#include "game/app/ZoltoServer.h"
#include "tests/game/app/ZoltoServerTestFixture.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace ZoltoTest {

// A league JSON object: id, successor (none for the top league) and opponent difficulty.
inline nlohmann::json League(const std::string& id, const char* next, int difficulty = 3) {
    nlohmann::json league = {{"id", id},
                             {"name", "League " + id},
                             {"chestType", id},
                             {"crownsOnLose", -1},
                             {"crownsPerZolto", 5},
                             {"opponentDifficulty", difficulty},
                             {"maxPlayersPerGroup", 30}};
    // The top league has no successor key at all, which differs from one with an empty string.
    if (next != nullptr)
        league["nextLeagueRankId"] = next;
    return league;
}

// A whole recorded game: its first player filled the thirteen boxes, one roll each.
inline Quorvanel::Zolto::GameState CompleteGame(const std::string& id) {
    Quorvanel::Zolto::GameState game{id};
    // The boxes are numbered from 1 to 13. The last die is (box % 6) + 1, so it stays a legal
    // face: box 5 gives 6, box 6 gives 1 and box 13 gives 2.
    for (int box = 1; box <= Quorvanel::Zolto::DICE_COMBINATION_TYPE_COUNT; ++box)
        game.player1.savedCombinations.push_back(
            {static_cast<Quorvanel::Zolto::DiceCombinationType>(box),
             Quorvanel::Zolto::CombinaisonScore{5, false, {{1, 1, 2, 3, (box % 6) + 1}}, {{}}}});
    return game;
}

// The game server client online against the gateway double, with the league, leaderboard and
// double-crowns settings of each test as the remote configuration.
class LeaguesFixture : public ZoltoServerTestFixture {
protected:
    void SetUp() override {
        // Has to come first, because Configure() asks the gateway for its address.
        ZoltoServerTestFixture::SetUp();
        leagues = {
            {"enabled", true},
            {"crownsOnWin", 10},
            {"leagues", {League("bottom", "middle"), League("middle", "top"), League("top", nullptr)}}};
        Configure();
    }

    void Configure() {
        // Starts from the extra values, so the four keys set below win over extras of the same
        // name.
        std::map<std::string, std::string> values = extraValues;
        values["apiUrl"] = gateway.ApiUrl();
        values["leaguesConfig"] = leagues.dump();
        values["leaderboards"] = leaderboards;
        values["doubleCrownsPeriodSettings"] = doubleCrowns;
        Await(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults(values));
    }

    // The profile and the signed-in user must be there before Initialize() runs. The requests it
    // causes are pumped to their end and then cleared, so a test counts only its own batches.
    void GoOnline() {
        Configure();
        gateway.SetProfile(nlohmann::json{{"id", "player-1"},
                                          {"displayName", "Ada"},
                                          {"avatarID", "avatar_fox"},
                                          {"diceSkinID", "diceSkin_ruby"}});
        auth->SignInAs("player-1");
        ZoltoServer::SetSavedLocalUser(
            Quorvanel::Zolto::User{"player-1", "Ada", "avatar_fox", "diceSkin_ruby"});
        Await(ZoltoServer::Initialize());
        PumpHttpUntilIdle();
        gateway.ClearRecords();
    }

    // The same whole game in the JSON form the gateway serves.
    static nlohmann::json RecordedGame(const std::string& id) { return nlohmann::json(CompleteGame(id)); }

    // Settings for the next Configure(); changing them alone has no effect.
    nlohmann::json leagues;
    std::string leaderboards =
        R"({"enabled":true,"scoreOnLose":1,"scoreOnWin":7,"scorePerZolto":2,"rankSettings":[]})";
    std::string doubleCrowns = R"({"unlockedAtPlayerLevel":5,"durationInMinutes":30,"cooldownInMinutes":60})";
    std::map<std::string, std::string> extraValues;
};

} // namespace ZoltoTest
