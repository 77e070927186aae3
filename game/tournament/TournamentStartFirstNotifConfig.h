#pragma once

#include "game/app/LocalNotifConfigBase.h"

#include <string>

namespace Quorvanel::Zolto {

// Valid for a player who never finished a tournament game and has none under way, once a tournament
// has started.
class TournamentStartFirstNotifConfig final : public LocalNotifConfigBase {
public:
    TournamentStartFirstNotifConfig() : LocalNotifConfigBase("TournamentStartFirstNotifConfig") {}
    std::string Feature() const override { return "Tournament"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
