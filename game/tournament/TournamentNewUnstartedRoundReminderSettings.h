#pragma once

#include "framework/rateus/RemindMeLaterRules.h"
#include "framework/serialization/EngineSerializationContractResolver.h"

#include <cstdint>

namespace Quorvanel::Zolto {

// The reminders of the new-round popup: how far the player's life cycle must move after a showing, and
// how many showings a tournament allows.
struct TournamentNewUnstartedRoundReminderSettings {
    Common::RemindMeLaterRules Rules;
    std::int32_t MaxReminderAmount = 0;

    // One more app launch, three reminders.
    static TournamentNewUnstartedRoundReminderSettings Default() {
        TournamentNewUnstartedRoundReminderSettings settings;
        settings.Rules.additiveAppLaunch = 1;
        settings.MaxReminderAmount = 3;
        return settings;
    }
};

QUORVANEL_SERIALIZE_RECORD(TournamentNewUnstartedRoundReminderSettings, Rules, MaxReminderAmount)

} // namespace Quorvanel::Zolto
