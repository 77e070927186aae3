#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid when the tournament has started by the slot and its next final reward is a cosmetic ("THEME" names
// its theme).
class CollectionElementIsWinnableFromNewTournamentNotifConfig final : public LocalNotifConfigBase {
public:
    CollectionElementIsWinnableFromNewTournamentNotifConfig()
        : LocalNotifConfigBase("CollectionElementIsWinnableFromNewTournamentNotifConfig") {}
    std::string Feature() const override { return "Collection"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
