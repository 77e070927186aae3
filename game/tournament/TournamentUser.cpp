#include "game/tournament/TournamentUser.h"

#include "engine/core/Exceptions.h"
#include "framework/tools/Log.h"
#include "game/app/UserDatas.h"
#include "game/collection/UsersLoader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <numeric>

namespace Quorvanel::Zolto {

TournamentUser TournamentUser::FromUser(const User& user, bool isLocal) {
    TournamentUser player;
    player.id = user.id;
    player.displayName = user.displayName;
    player.avatarID = user.avatarID;
    player.isLocalUser = isLocal;
    return player;
}

int TournamentUser::TotalScore() const {
    int live = std::accumulate(scores.begin(), scores.end(), 0);
    int running = 0;
    if (TryGetCurrentGameScore(running))
        live += running;
    return std::max(previousSeenScore, live);
}

int TournamentUser::PreviousSeenPlayedGameAmount() const {
    return std::min(previousSeenPlayedGameAmount, PlayedGameAmount());
}

int TournamentUser::GetTotalScoreAtPlayedGameAmount(int playedGameAmount) const {
    if (playedGameAmount > PlayedGameAmount()) {
        Common::Log::Exception(
            Engine::ArgumentOutOfRangeException("Falling back to max index. Action: ensure value is less or "
                                                "equals to PlayedGameAmount property (Parameter "
                                                "'playedGameAmount')"));
    }
    const auto count = static_cast<std::size_t>(std::clamp(playedGameAmount, 0, PlayedGameAmount()));
    return std::accumulate(scores.begin(), scores.begin() + static_cast<std::ptrdiff_t>(count), 0);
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

void TournamentUser::PlayNextPlannedGame() { scores.push_back((*botPlayTimes)[scores.size()].ScoreToAdd); }

} // namespace Quorvanel::Zolto
