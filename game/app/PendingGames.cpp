/*
 * Holds finished games in a queue until the server has accepted them. A game is registered, marked
 * as sendable, turned into a POST by BuildApiRequests and removed through ZoltoServer when the
 * answer succeeds. The queue is written to the save store, while the set of ids in flight lives in
 * memory only and keeps one game out of two batches at once. Whoever sends a batch must hand its
 * ids back to ReleaseInFlight, or games that failed are not sent again until the queue is cleared
 * or reloaded.
 */
#include "game/app/PendingGames.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TextExcerpt.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "game/app/ZoltoServer.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Zolto {

using Common::Log;
using Common::SaveManager;

void PendingGames::Load() {
    // Clearing also forgets the ids in flight, so loaded games can go into the next batch.
    Clear();
    const std::string text = SaveManager::GetString(SAVE_KEY);
    if (text.empty())
        return;
    try {
        games_ = Common::SerializerSettings::Default().Deserialize<std::vector<GameState>>(text);
    } catch (...) {
        games_.clear();
        Log::Exception(Engine::Exception(
            "Fail to deserialize json \"" + Engine::Excerpt(text) + "\" to List of GameState",
            std::current_exception()));
    }
}

void PendingGames::Save() {
    // With 23 games the excess is 3 and the three at the front go, whether they are sendable or
    // not.
    if (games_.size() > MAX_PENDING_GAME) {
        const std::size_t excess = games_.size() - MAX_PENDING_GAME;
        Log::Warning(fmt::format(
            "Fail to send game several time. Removing {0} game to prevent too many pending games", excess));
        games_.erase(games_.begin(), games_.begin() + static_cast<std::ptrdiff_t>(excess));
    }
    try {
        SaveManager::SetString(SAVE_KEY, Common::SerializerSettings::Default().Serialize(games_));
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

void PendingGames::Register(const std::string& gameID, const PlayerState& player,
                            const PlayerState& opponent) {
    games_.push_back(GameState{gameID, player, opponent, "", false});
    // This writes the queue under its key without calling SaveManager::Save, unlike
    // SaveQueueAndStore.
    Save();
}

void PendingGames::MarkAllAsSendable() {
    for (auto& game : games_)
        game.isSendableToLeaderboard = true;
    Save();
}

bool PendingGames::TryMarkAsSendable(const std::string& gameID, GameState& gameState) {
    GameState* game = Find(gameID);
    if (game == nullptr) {
        Log::Exception(Engine::Exception("GameID \"" + gameID +
                                         "\" not found. Failed to mark it as sendable. Already sent(?)"));
        // The caller's object is reset, so no data of an earlier game stays in it after a false
        // result.
        gameState = GameState{};
        return false;
    }
    Log::Info("Mark game \"" + gameID + "\" as sendable");
    game->isSendableToLeaderboard = true;
    // The copy is taken before saving because Save may erase games from the front, which would
    // leave the pointer invalid.
    gameState = *game;
    SaveQueueAndStore();
    return true;
}

bool PendingGames::TryMarkAsDoubled(const std::string& gameID) {
    GameState* game = Find(gameID);
    if (game == nullptr) {
        Log::Exception(Engine::Exception("GameID \"" + gameID +
                                         "\" not found. Failed to mark it as doubled. Already sent(?)"));
        return false;
    }
    Log::Info("Mark game \"" + gameID + "\" as doubled");
    game->player1.doubleLeaderboardScore = true;
    SaveQueueAndStore();
    return true;
}

bool PendingGames::Remove(const std::string& gameID) {
    const auto found =
        std::find_if(games_.begin(), games_.end(), [&](const GameState& game) { return game.id == gameID; });
    if (found == games_.end())
        return false;
    games_.erase(found);
    // The id leaves the set together with its game, so the set does not hold ids of removed games.
    inFlight_.erase(gameID);
    Save();
    return true;
}

std::vector<ApiRequest> PendingGames::BuildApiRequests(const std::string& currentUserId,
                                                       std::vector<std::string>& inFlight) {
    std::vector<ApiRequest> requests;
    if (games_.empty())
        return requests;
    if (currentUserId.empty()) {
        Log::Warning("Couldn't login to server. Pending games will be sent later");
        return requests;
    }
    for (auto& game : games_) {
        if (!game.isSendableToLeaderboard || inFlight_.contains(game.id))
            continue;
        // A game without a user id gets the current one before the checksum and the body are made,
        // so the body carries it. The id is set on the queued game itself and is kept by the next
        // save.
        if (game.player1.user.id.value_or("").empty())
            game.player1.user.id = currentUserId;
        game.ComputeAndSetChecksum();
        const std::string gameID = game.id;
        ApiRequest request;
        request.method = "POST";
        request.path = GAMES_PATH;
        request.body = game.ToJson();
        request.headers = Common::Headers{{"Content-Type", "application/json"}};
        // The queue is reached again through the server client: it may have been reset meanwhile.
        request.OnSuccess = [gameID](const ApiResponse&) { ZoltoServer::RemovePendingGame(gameID); };
        // A failed request is just logged: the game stays queued, and stays in flight until its
        // batch is released.
        request.OnError = [](const Common::Error& error) { Log::Error(Engine::Excerpt(error.ToString())); };
        requests.push_back(std::move(request));
        inFlight_.insert(gameID);
        inFlight.push_back(gameID);
    }
    return requests;
}

void PendingGames::ReleaseInFlight(const std::vector<std::string>& gameIDs) {
    for (const auto& gameID : gameIDs)
        inFlight_.erase(gameID);
}

// The pointer refers into the vector and holds only until games are added or erased.
GameState* PendingGames::Find(const std::string& gameID) {
    const auto found =
        std::find_if(games_.begin(), games_.end(), [&](const GameState& game) { return game.id == gameID; });
    return found == games_.end() ? nullptr : &*found;
}

void PendingGames::SaveQueueAndStore() {
    Save();
    try {
        SaveManager::Save();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

} // namespace Quorvanel::Zolto
