#pragma once

#include "game/app/ApiRequest.h"
#include "game/app/GameState.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The finished games waiting for the game server, oldest first, kept in the save store under
// "pendingGames". At most MAX_PENDING_GAME entries remain after every save.
class PendingGames {
public:
    static constexpr const char* SAVE_KEY = "pendingGames";
    static constexpr std::size_t MAX_PENDING_GAME = 20;
    static constexpr const char* GAMES_PATH = "/players/me/games";

    // Replaces the queue by the saved one; an unreadable text is logged and leaves the queue empty.
    void Load();
    // Drops the oldest entries beyond the limit, with a warning, and writes the queue into the store.
    void Save();
    void Clear() {
        games_.clear();
        inFlight_.clear();
    }

    void Register(const std::string& gameID, const PlayerState& player, const PlayerState& opponent);
    void MarkAllAsSendable();
    // The marks are written and the store saved at once, so a mark survives the app's end.
    bool TryMarkAsSendable(const std::string& gameID, GameState& gameState);
    bool TryMarkAsDoubled(const std::string& gameID);
    // Removes the first entry with that id and saves; false when there is none.
    bool Remove(const std::string& gameID);

    // One POST per sendable entry that no other batch carries, each with a fresh checksum; empty
    // without a signed-in account. Their ids are added to inFlight and stay in flight (left out of
    // every other batch) until ReleaseInFlight; a 2xx answer removes the entry from queue.
    std::vector<ApiRequest> BuildApiRequests(const std::string& currentUserId,
                                             std::vector<std::string>& inFlight);
    // The batch that carried these games has ended: those still queued go with the next one.
    void ReleaseInFlight(const std::vector<std::string>& gameIDs);
    bool IsInFlight(const std::string& gameID) const { return inFlight_.contains(gameID); }

    const std::vector<GameState>& Games() const { return games_; }
    bool Empty() const { return games_.empty(); }

private:
    GameState* Find(const std::string& gameID);
    void SaveQueueAndStore();

    std::vector<GameState> games_;
    std::set<std::string> inFlight_;
};

} // namespace Quorvanel::Zolto
