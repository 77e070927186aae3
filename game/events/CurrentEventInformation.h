#pragma once

#include "game/events/EventConfig.h"
#include "game/leagues/UserRank.h"
#include "game/match/User.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// One stage of an edition as the game server reports it.
struct EventStageInformation {
    EventStageConfig Config;
    std::vector<UserRankPtr> Leaderboard; // the stage's contributors
    int TotalScore = 0;                   // read as 0 when negative

    // A goal of 0 or less is reached from the start.
    bool Completed() const { return Config.PointsToReach <= 0 || TotalScore >= Config.PointsToReach; }

    QUORVANEL_SERIALIZE_FIELDS(EventStageInformation, Config, Leaderboard, TotalScore)
};

// A leaderboard row with the points that player added last.
struct UserRankWithAddedScore {
    UserRank rank;
    int addedScore = 0;
};

// The game server's state of one edition. Read from outside only through EventServerJson, which
// refuses a body without EventStages.
struct CurrentEventInformation {
    std::string EventId; // "{config Id}_{year}"
    std::vector<EventStageInformation> EventStages;
    bool Joined = false;
    int UserAmount = 0;
    std::optional<User> LastJoinUser;
    std::optional<UserRankWithAddedScore> LastAddedPointUser;

    // The first stage not completed; the last one when every stage is completed (-1 without stages).
    int GetCurrentOrLastStageIndex() const;
    const EventStageInformation* GetCurrentOrLastStage() const;
};

// The answer to a join: the fee the server charged.
struct JoinResponse {
    bool Success = false;
    int EntryFeeInCoins = 0;
    std::string Message;

    QUORVANEL_SERIALIZE_FIELDS(JoinResponse, Success, EntryFeeInCoins, Message)
};

// The progression the player last saw on the collective progress page ("eventsProgression").
struct EventPreviousSeenProgressionSave {
    std::string EventID;
    int PreviousSeenStageIndex = 0;
    int PreviousSeenTotalScore = 0;

    QUORVANEL_SERIALIZE_FIELDS(EventPreviousSeenProgressionSave, EventID, PreviousSeenStageIndex,
                               PreviousSeenTotalScore)
};

void to_json(nlohmann::json& json, const UserRankWithAddedScore& row);
void from_json(const nlohmann::json& json, UserRankWithAddedScore& row);
void to_json(nlohmann::json& json, const CurrentEventInformation& info);
void from_json(const nlohmann::json& json, CurrentEventInformation& info);

} // namespace Quorvanel::Zolto
