#pragma once

#include "game/tournament/TournamentNewIsAvailableNotifConfig.h"

namespace Quorvanel::Zolto {

// The new tournament's notification when its next final reward is a cosmetic ("THEME" names its theme).
class CollectionElementIsWinnableFromNewTournamentNotifConfig final
    : public TournamentNewIsAvailableNotifConfig {
public:
    CollectionElementIsWinnableFromNewTournamentNotifConfig()
        : TournamentNewIsAvailableNotifConfig("CollectionElementIsWinnableFromNewTournamentNotifConfig") {}
    std::string Feature() const override { return "Collection"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
