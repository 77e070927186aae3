#pragma once

#include "framework/lifecycle/UserLifeCycle.h"
#include "framework/timing/DateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// Whether a news may be shown now: its date has passed on the device clock and every display
// condition holds. Unsupported features, unknown forms and unreadable levels are logged and count as
// met; a missing remote bool, an unreadable "firstPlayedDateTime" condition and a condition longer
// than MAX_CONDITION_LENGTH fail.
class NewsDisplayConditions {
public:
    static constexpr std::size_t MAX_CONDITION_LENGTH = 256;

    static bool AreValid(const Common::DateTime& date,
                         const std::optional<std::vector<std::string>>& conditions,
                         const Common::DateTime& deviceNow);

private:
    explicit NewsDisplayConditions(const Common::DateTime& deviceNow) : deviceNow_(deviceNow) {}

    bool Holds(const std::string& written);
    static bool FeatureHolds(const std::string& condition, const std::string& written);
    static bool LevelHolds(const std::string& condition, const std::string& written);
    static bool RemoteBoolHolds(const std::string& key);
    static bool EventHolds(const std::string& eventId);
    bool FirstPlayedHolds(const std::string& condition);
    // Read once per evaluation; absent (logged) while the life cycle cannot be read.
    std::optional<Common::DateTime> FirstPlayedDateTime();

    Common::DateTime deviceNow_;
    std::optional<Common::UserLifeCycle> lifeCycle_;
};

} // namespace Quorvanel::Zolto
