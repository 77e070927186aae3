#pragma once

#include "engine/ui/Sprite.h"

#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// A player of a matchup as the screens, the trophies and the notifications read him.
class IReadOnlyTournamentUser {
public:
    virtual ~IReadOnlyTournamentUser() = default;

    virtual const std::optional<std::string>& ID() const = 0;
    virtual const std::optional<std::string>& DisplayName() const = 0;
    virtual const std::optional<std::string>& AvatarID() const = 0;
    virtual bool IsLocalUser() const = 0;
    // Never below the last-seen total; the local user's includes the tournament game he is playing now.
    virtual int TotalScore() const = 0;
    virtual int PlayedGameAmount() const = 0;
    virtual int PreviousSeenScore() const = 0;
    // Never above PlayedGameAmount.
    virtual int PreviousSeenPlayedGameAmount() const = 0;
    // The sum of the first games; asking for more games than were played logs an error and sums them all.
    virtual int GetTotalScoreAtPlayedGameAmount(int playedGameAmount) const = 0;
    // The local user's side of the saved unfinished tournament game; false and 0 for anyone else or none.
    virtual bool TryGetCurrentGameScore(int& score) const = 0;
    virtual Engine::SpritePtr GetAvatar() const = 0;
};

} // namespace Quorvanel::Zolto
