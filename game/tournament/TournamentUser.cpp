/*
 * Works out the totals and game counts of one tournament player from its list of scores. A game
 * still running counts for the local user only and is read from the tournament save at each call,
 * so a total can change while the list does not. A bot advances by copying its next planned score
 * into the list, whose length is therefore also its position in the plan.
 */
#include "game/tournament/TournamentUser.h"

#include "engine/core/Exceptions.h"
#include "engine/core/SaturatedInt.h"
#include "framework/tools/Log.h"
#include "game/app/UserDatas.h"
#include "game/collection/UsersLoader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

namespace Quorvanel::Zolto {

namespace {

// Saved scores are summed in 64 bits and the total held to the int range, so no count of games of any
// size wraps a total around (a wrapped total would turn a leader into a loser).
int ClampedSum(std::vector<std::int32_t>::const_iterator first,
               std::vector<std::int32_t>::const_iterator last, std::int64_t start = 0) {
    const std::int64_t sum = std::accumulate(first, last, start);
    return Engine::SaturatedInt(sum);
}

} // namespace

TournamentUser TournamentUser::FromUser(const User& user, bool isLocal) {
    TournamentUser player;
    player.id = user.id;
    player.displayName = user.displayName;
    player.avatarID = user.avatarID;
    player.isLocalUser = isLocal;
    return player;
}

int TournamentUser::TotalScore() const {
    int running = 0; // stays 0 without a running game
    TryGetCurrentGameScore(running);
    // The result is not below the score last seen: scores 40 and 30 with a running 5 make 75, but
    // a seen score of 90 gives 90.
    return std::max(previousSeenScore, ClampedSum(scores.begin(), scores.end(), running));
}

int TournamentUser::PreviousSeenPlayedGameAmount() const {
    // Held to the length of the list, so a seen amount of 5 with 3 scores gives 3.
    return std::min(previousSeenPlayedGameAmount, PlayedGameAmount());
}

int TournamentUser::GetTotalScoreAtPlayedGameAmount(int playedGameAmount) const {
    if (playedGameAmount > PlayedGameAmount()) {
        Common::Log::Exception(
            Engine::ArgumentOutOfRangeException("Falling back to max index. Action: ensure value is less or "
                                                "equals to PlayedGameAmount property (Parameter "
                                                "'playedGameAmount')"));
    }
    // The clamp keeps the end iterator inside the list: with 3 scores, 7 sums all three and -1
    // sums none. Unlike TotalScore, neither the running game nor the seen score takes part.
    const auto count = static_cast<std::size_t>(std::clamp(playedGameAmount, 0, PlayedGameAmount()));
    return ClampedSum(scores.begin(), scores.begin() + static_cast<std::ptrdiff_t>(count));
}

bool TournamentUser::TryGetCurrentGameScore(int& score) const {
    score = 0;
    if (!isLocalUser)
        return false;
    GameSave save;
    if (!UserDatas::TryGetGameSave(GameMode::Tournament, save))
        return false;
    score = save.playerState.score();
    return true;
}

Engine::SpritePtr TournamentUser::GetAvatar() const {
    return UsersLoader::Instance().GetAvatar(avatarID.value_or(""));
}

bool TournamentUser::HasPlannedGamesLeft() const {
    return botPlayTimes && scores.size() < botPlayTimes->size();
}

// Call only while HasPlannedGamesLeft() is true, as the plan and the index are not checked here.
// With 2 scores played, the entry at index 2 is appended.
void TournamentUser::PlayNextPlannedGame() { scores.push_back((*botPlayTimes)[scores.size()].ScoreToAdd); }

} // namespace Quorvanel::Zolto
