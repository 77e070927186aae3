#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid while a normal match is saved with an opponent and at least 5 rolls of the player ("OPPONENT_NAME").
class GeneralPlayerXWaitingForYouNotifConfig final : public LocalNotifConfigBase {
public:
    GeneralPlayerXWaitingForYouNotifConfig()
        : LocalNotifConfigBase("GeneralPlayerXWaitingForYouNotifConfig") {}
    std::string Feature() const override { return "General"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
