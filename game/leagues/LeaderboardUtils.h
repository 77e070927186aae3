#pragma once

#include "game/leagues/UserRank.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Quorvanel::Zolto {

// Turns a server leaderboard into the list the boards show: generated display names, the local
// player at the place their score earns, and generated players to fill the list.
class LeaderboardUtils {
public:
    static constexpr int MAX_GENERATED_RANKS = 64;

    // ranks are best first. The rows are shared with the input, so their changes reach it too.
    // With doWeirdPatch, a player far below the podium is brought to the middle of the list: the
    // rows between the podium and them are dropped and generated rows follow them.
    static std::vector<UserRankPtr> ShuffleUserInRanksAndFixPlayerAmount(
        const std::vector<UserRankPtr>& ranks, int localPlayerScore, int playerAmountInPodium,
        int playerAmountInLeaderboard, bool doWeirdPatch);
    // The rows followed by amount generated rows (at most 64); each continues the rank of the row
    // before it and scores up to 2 less, never below 0. Raises Engine::ArgumentOutOfRangeException
    // for an empty input, whose last row would seed the chain.
    static std::vector<UserRankPtr> GenerateMoreRanks(std::vector<UserRankPtr> userRanks, int amount);

    // The seed of a row's generated name and bot: the stable hash of its id, 0 (random) for no id.
    static std::int32_t SeedOf(std::string_view id);
};

} // namespace Quorvanel::Zolto
