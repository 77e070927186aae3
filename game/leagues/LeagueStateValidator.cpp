/*
 * Checks league data before the rules or a replay rely on it. Each check stops at the first fault
 * and describes it in a text for the caller to log. The filter for recorded games runs the
 * single-game check on each entry and removes those that fail.
 */
#include "game/leagues/LeagueStateValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <bitset>

namespace Quorvanel::Zolto {

namespace {

bool IsUsableLeague(const LeagueRemoteSetting& league, std::string& problem) {
    // The limit counts in both directions, as a loss may cost crowns: -10000 and 10000 pass, 10001
    // does not.
    const auto crowns = [](int amount) {
        return amount >= -LeagueStateValidator::MAX_CROWNS_PER_MATCH &&
               amount <= LeagueStateValidator::MAX_CROWNS_PER_MATCH;
    };
    if (!crowns(league.crownsOnLose) || !crowns(league.crownsPerZolto)) {
        problem = fmt::format("the league \"{0}\" counts {1} crowns for a loss and {2} per five of a kind",
                              league.id, league.crownsOnLose, league.crownsPerZolto);
        return false;
    }
    // An absent crowns total counts as 0 and passes, since the top league has none.
    if (league.maxPlayersPerGroup < 0 || league.totalCrownsForNextLeague.value_or(0) < 0) {
        problem = fmt::format("the league \"{0}\" asks for a negative group size or crowns total", league.id);
        return false;
    }
    return true;
}

bool IsFace(int value) { return value >= 1 && value <= 6; }

bool IsRoll(const std::vector<int>& roll) {
    return roll.size() == 5 && std::all_of(roll.begin(), roll.end(), IsFace);
}

} // namespace

bool LeagueStateValidator::IsUsable(const MyLeagueInformation& information, std::string& problem) {
    // Cleared at the start, so a text left from an earlier call is not taken for this one's.
    problem.clear();
    if (!IsUsableLeague(information.league, problem))
        return false;
    if (information.nextLeague && !IsUsableLeague(*information.nextLeague, problem))
        return false;
    if (std::any_of(information.leaderboard.begin(), information.leaderboard.end(),
                    [](const UserRankPtr& row) { return row == nullptr; })) {
        problem = "the leaderboard holds an empty row";
        return false;
    }
    return true;
}

bool LeagueStateValidator::IsCompleteRecordedGame(const GameState& game, std::string& problem) {
    problem.clear();
    const auto& boxes = game.player1.savedCombinations;
    if (boxes.size() != static_cast<std::size_t>(DICE_COMBINATION_TYPE_COUNT)) {
        problem = fmt::format("the recorded game \"{0}\" holds {1} turns of {2}", game.id, boxes.size(),
                              DICE_COMBINATION_TYPE_COUNT);
        return false;
    }
    // One bit more than there are boxes, so that types 1 to 13 serve as indexes directly; bit 0
    // stays unused.
    std::bitset<DICE_COMBINATION_TYPE_COUNT + 1> filled;
    for (const SavedCombination& box : boxes) {
        const int type = static_cast<int>(box.key);
        // The range is tested first because bitset::test throws on an index beyond its size. With
        // the count already checked, thirteen distinct types from 1 to 13 mean that every box is
        // filled.
        if (type < 1 || type > DICE_COMBINATION_TYPE_COUNT || filled.test(static_cast<std::size_t>(type))) {
            problem =
                fmt::format("the recorded game \"{0}\" fills the box {1} twice or no box", game.id, type);
            return false;
        }
        filled.set(static_cast<std::size_t>(type));
        const auto& rolls = box.value.rollsToDiceValues;
        // The empty case needs its own test: all_of is true for an empty list.
        if (rolls.empty() || !std::all_of(rolls.begin(), rolls.end(), IsRoll)) {
            problem = fmt::format("the recorded game \"{0}\" holds a turn without five faces", game.id);
            return false;
        }
    }
    return true;
}

std::size_t LeagueStateValidator::KeepCompleteRecordedGames(std::vector<GameState>& games,
                                                            std::string& firstProblem) {
    firstProblem.clear();
    const std::size_t before = games.size();
    std::erase_if(games, [&firstProblem](const GameState& game) {
        // A local text, as the check clears the one it is given and would wipe the first reason.
        std::string problem;
        if (IsCompleteRecordedGame(game, problem))
            return false;
        if (firstProblem.empty())
            firstProblem = problem;
        return true;
    });
    return before - games.size();
}

} // namespace Quorvanel::Zolto
