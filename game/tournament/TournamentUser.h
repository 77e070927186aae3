#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "game/match/User.h"
#include "game/tournament/BotPlayTime.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/TournamentRoundSettings.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// One player of a matchup: the local user, a bot user with its planned games, or the nameless
// qualification target whose scores are the target followed by zeros.
struct TournamentUser : IReadOnlyTournamentUser {
    std::optional<std::string> id;
    std::optional<std::string> displayName;
    std::optional<std::string> avatarID;
    bool isLocalUser = false;
    // One score per game played in the round, in play order.
    std::vector<std::int32_t> scores;
    std::int32_t previousSeenPlayedGameAmount = 0;
    std::int32_t previousSeenScore = 0;
    // Sorted by PlayTime; absent for the local user and the qualification target.
    std::optional<std::vector<BotPlayTime>> botPlayTimes;

    // A player with the identity of the user and nothing played yet.
    static TournamentUser FromUser(const User& user, bool isLocal);

    const std::optional<std::string>& ID() const override { return id; }
    const std::optional<std::string>& DisplayName() const override { return displayName; }
    const std::optional<std::string>& AvatarID() const override { return avatarID; }
    bool IsLocalUser() const override { return isLocalUser; }
    int TotalScore() const override;
    int PlayedGameAmount() const override { return static_cast<int>(scores.size()); }
    int PreviousSeenScore() const override { return previousSeenScore; }
    int PreviousSeenPlayedGameAmount() const override;
    int GetTotalScoreAtPlayedGameAmount(int playedGameAmount) const override;
    bool TryGetCurrentGameScore(int& score) const override;
    Engine::SpritePtr GetAvatar() const override;

    // Games of the plan not played yet.
    bool HasPlannedGamesLeft() const;
    // Plays the next planned game: appends its score.
    void PlayNextPlannedGame();
};

QUORVANEL_SERIALIZE_RECORD(TournamentUser, id, displayName, avatarID, isLocalUser, scores,
                           previousSeenPlayedGameAmount, previousSeenScore, botPlayTimes)

} // namespace Quorvanel::Zolto
