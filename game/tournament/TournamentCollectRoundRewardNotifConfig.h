#pragma once

#include "game/app/LocalNotifConfigBase.h"
#include "game/tournament/IReadOnlyTournamentRound.h"

#include <string>

namespace Quorvanel::Zolto {

// Valid while the first round with the player whose reward is not collected can pay one: it is over
// (or its winner is sealed) and the player is ahead of the opponent.
class TournamentCollectRoundRewardNotifConfig : public LocalNotifConfigBase {
public:
    TournamentCollectRoundRewardNotifConfig()
        : TournamentCollectRoundRewardNotifConfig("TournamentCollectRoundRewardNotifConfig") {}
    std::string Feature() const override { return "Tournament"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
    virtual bool RoundIsValid(const IReadOnlyTournamentRound& round) const;

protected:
    explicit TournamentCollectRoundRewardNotifConfig(const std::string& className)
        : LocalNotifConfigBase(className) {}
};

// The same for the final only.
class TournamentCollectFinalRoundRewardNotifConfig final : public TournamentCollectRoundRewardNotifConfig {
public:
    TournamentCollectFinalRoundRewardNotifConfig()
        : TournamentCollectRoundRewardNotifConfig("TournamentCollectFinalRoundRewardNotifConfig") {}
    bool RoundIsValid(const IReadOnlyTournamentRound& round) const override;
};

} // namespace Quorvanel::Zolto
