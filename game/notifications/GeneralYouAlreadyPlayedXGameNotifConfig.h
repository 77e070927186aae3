/*
 * Declares a "General" reminder that puts a condition on ended games in front of the base class's
 * validity check.
 */
#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid from 6 ended games on ("GAME_AMOUNT").
class GeneralYouAlreadyPlayedXGameNotifConfig final : public LocalNotifConfigBase {
public:
    // This literal is separate from the registry row's name, which follows the class name
    // automatically on a rename.
    GeneralYouAlreadyPlayedXGameNotifConfig()
        : LocalNotifConfigBase("GeneralYouAlreadyPlayedXGameNotifConfig") {}
    std::string Feature() const override { return "General"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
