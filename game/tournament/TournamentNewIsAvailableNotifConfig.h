#pragma once

#include "game/app/LocalNotifConfigBase.h"

#include <string>

namespace Quorvanel::Zolto {

// Valid once the next tournament has started, when no round with the player waits for its reward.
class TournamentNewIsAvailableNotifConfig : public LocalNotifConfigBase {
public:
    TournamentNewIsAvailableNotifConfig()
        : TournamentNewIsAvailableNotifConfig("TournamentNewIsAvailableNotifConfig") {}
    std::string Feature() const override { return "Tournament"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;

protected:
    explicit TournamentNewIsAvailableNotifConfig(const std::string& className)
        : LocalNotifConfigBase(className) {}
};

} // namespace Quorvanel::Zolto
