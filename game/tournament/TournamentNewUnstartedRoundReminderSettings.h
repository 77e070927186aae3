#pragma once

#include "framework/configs/BoundedReader.h"
#include "framework/rateus/RemindMeLaterRules.h"
#include "framework/serialization/EngineSerializationContractResolver.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quorvanel::Zolto {

// The reminders of the new-round popup: how far the player's life cycle must move after a showing, and
// how many showings a tournament allows.
struct TournamentNewUnstartedRoundReminderSettings {
    static constexpr Common::Bound<std::int32_t> MAX_REMINDER_AMOUNT{"MaxReminderAmount", 3, 0, 1000};

    Common::RemindMeLaterRules Rules;
    std::int32_t MaxReminderAmount = 0;

    // Screens the numbers of the remote object `source` before it is read.
    static void Screen(nlohmann::json& object, std::string_view source) {
        Common::BoundedReader::Screen(object, source, MAX_REMINDER_AMOUNT);
        if (object.is_object() && object.contains("Rules"))
            Common::RemindMeLaterRules::Screen(object["Rules"], std::string(source) + "/Rules");
    }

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
