/*
 * Reworks a list of ranked rows around the local player in one pass.
 * ShuffleUserInRanksAndFixPlayerAmount scans the rows for the player's place, puts them there,
 * fills the list up to the wanted length and, on request, closes the gap between podium and
 * player. The place found by the scan is an index that the later steps rely on, so filling only
 * appends and compaction comes last. Rows are shared pointers: the scan and the placement edit the
 * caller's rows, while generated ones are new objects.
 */
#include "game/leagues/LeaderboardUtils.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "framework/tools/Log.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"
#include "game/match/GameSave.h"

#include <algorithm>
#include <optional>

namespace Quorvanel::Zolto {

namespace {

struct Scan {
    std::optional<std::size_t> position;
    std::optional<std::size_t> localIndex;
};

// Names every row and finds where the player belongs: the topmost row with their score, else the
// last row that scores more than them.
Scan ScanFromTheBottom(const std::vector<UserRankPtr>& rows, int localPlayerScore,
                       const std::string& localID) {
    Scan scan;
    // Starts below any score of 0 or more, so the last row can itself be the place when it already
    // outscores the player.
    int scoreBelow = -1;
    for (std::size_t i = rows.size(); i-- > 0;) {
        UserRank& row = *rows[i];
        row.displayName =
            UsersLoader::Instance().GetDeterministicRandomDisplayName(LeaderboardUtils::SeedOf(row.id));
        if (row.score == localPlayerScore) {
            // Overwritten on the way up, so the topmost tie wins: with 90, 70, 70, 50 and a score
            // of 70, the place goes from 2 to 1.
            scan.position = i;
        } else if (!scan.position) {
            // With 90, 70, 50 and a score of 60, the row of 50 is passed and the row of 70 gives
            // place 1. A tie higher up would still replace it.
            if (row.score > localPlayerScore && scoreBelow < localPlayerScore)
                scan.position = i;
            scoreBelow = row.score;
        }
        if (row.id == localID)
            scan.localIndex = i;
    }
    return scan;
}

void PlaceLocalPlayer(std::vector<UserRankPtr>& rows, std::size_t position,
                      std::optional<std::size_t> localIndex, int localPlayerScore,
                      const std::string& localID) {
    // Without a row of their own, the player takes over the one at their place, which keeps its
    // rank, name and avatar.
    if (!localIndex) {
        rows[position]->id = localID;
        rows[position]->score = localPlayerScore;
        return;
    }
    if (*localIndex == position)
        return;
    // This copy of the pointer keeps the row alive through the erase. The insert then puts it at
    // exactly the wanted index, whichever way it moves.
    UserRankPtr local = rows[*localIndex];
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*localIndex));
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(position), local);
    // Only rows between the old and new index have shifted. A move from 5 to 2 renumbers indexes 2
    // to 5 as ranks 3 to 6.
    const std::size_t first = std::min(position, *localIndex);
    const std::size_t last = std::max(position, *localIndex);
    for (std::size_t i = first; i <= last; ++i) {
        if (i != position)
            rows[i]->SetRank(static_cast<int>(i) + 1);
    }
    local->SetRank(static_cast<int>(position) + 1);
}

// Brings the player to the middle of the list below the podium; the places freed at the end get
// bots seeded by the rows that held them.
void CompactAroundPlayer(std::vector<UserRankPtr>& rows, std::size_t position, int podium, int amount) {
    const int half = amount / 2;
    // How many rows are dropped below the podium. With a podium of 3, an amount of 10 and the
    // player at 20, it is 12, so they end at 8.
    const int offset = static_cast<int>(position) - podium - half;
    if (static_cast<int>(position) - podium <= half)
        return;
    const std::size_t count = rows.size();
    // The ids are taken before the shift, which may overwrite the rows at the end.
    std::vector<std::string> formerIDs;
    for (std::size_t i = count - static_cast<std::size_t>(offset); i < count; ++i)
        formerIDs.push_back(rows[i]->id);
    // The first row moved lands right after the podium. Going upwards is needed, as each target
    // lies below its source. Moved rows keep their ranks.
    for (std::size_t from = position - static_cast<std::size_t>(half); from < count; ++from)
        rows[from - static_cast<std::size_t>(offset)] = rows[from];
    for (std::size_t k = 0; k < formerIDs.size(); ++k) {
        const std::size_t place = count - static_cast<std::size_t>(offset) + k;
        const UserRank& before = *rows[place - 1];
        const User bot = UsersLoader::Instance().GetRandomUser(LeaderboardUtils::SeedOf(formerIDs[k]));
        // A new object is needed: the old pointer here may also sit further up after the shift. It
        // continues the rank of the row before it and repeats its score.
        rows[place] = std::make_shared<UserRank>(bot.id.value_or(""), bot.displayName.value_or(""),
                                                 bot.avatarID.value_or(""), before.rank + 1, before.score);
    }
}

} // namespace

std::int32_t LeaderboardUtils::SeedOf(std::string_view id) {
    return id.empty() ? 0 : UsersLoader::StableSeed(id);
}

std::vector<UserRankPtr> LeaderboardUtils::ShuffleUserInRanksAndFixPlayerAmount(
    const std::vector<UserRankPtr>& ranks, int localPlayerScore, int playerAmountInPodium,
    int playerAmountInLeaderboard, bool doWeirdPatch) {
    std::vector<UserRankPtr> rows;
    for (const auto& row : ranks) {
        if (row)
            rows.push_back(row);
    }
    const std::string localID = ZoltoServer::GetLocalUser().id.value_or("");
    const Scan scan = ScanFromTheBottom(rows, localPlayerScore, localID);
    // Stays at the top when no row ties with or outscores the player.
    std::size_t position = 0;
    if (scan.position) {
        position = *scan.position;
    } else if (rows.empty()) {
        // Gives an empty board one row for the player to take over, from which the fill can then
        // continue.
        rows.push_back(std::make_shared<UserRank>("", "", "", 1, 0));
    }
    PlaceLocalPlayer(rows, position, scan.localIndex, localPlayerScore, localID);
    const int wanted = playerAmountInPodium + playerAmountInLeaderboard;
    // Four rows with 13 wanted get nine more. A longer list is not cut.
    if (static_cast<int>(rows.size()) < wanted)
        rows = GenerateMoreRanks(std::move(rows), wanted - static_cast<int>(rows.size()));
    if (doWeirdPatch)
        CompactAroundPlayer(rows, position, playerAmountInPodium, playerAmountInLeaderboard);
    return rows;
}

std::vector<UserRankPtr> LeaderboardUtils::GenerateMoreRanks(std::vector<UserRankPtr> userRanks, int amount) {
    if (amount > MAX_GENERATED_RANKS) {
        Common::Log::Warning(
            "Can't generate more than 64 fake ranks to avoid performance issues. Reduced to 64. "
            "Action: check caller.");
        amount = MAX_GENERATED_RANKS;
    }
    if (userRanks.empty() || !userRanks.back())
        throw Engine::ArgumentOutOfRangeException("Generating ranks needs at least one row to continue");
    for (int i = 0; i < amount; ++i) {
        const UserRank& previous = *userRanks.back();
        const User bot = UsersLoader::Instance().GetRandomUser(0);
        // The floor matters near the end: a score of 1 less 2 gives 0.
        const int score = std::max(0, previous.score - Engine::Random::Range(0, 3));
        userRanks.push_back(std::make_shared<UserRank>(GameSave::NewGameID(), bot.displayName.value_or(""),
                                                       bot.avatarID.value_or(""), previous.rank + 1, score));
    }
    return userRanks;
}

} // namespace Quorvanel::Zolto
